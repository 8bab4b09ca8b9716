/*
 * Writes the fields of the actor bases to a dump, each class calling its parent's version first so
 * that inherited values come before its own.
 */
#include "core/actor.h"
#include "core/animation.h"

namespace tb {

TB_REGISTER_OBJECT(o_pausable)

void Body::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("hw", hw)("hh", hh)("xspd", xspd)("yspd", yspd)("xspd_ex", xspd_ex)("xspd_rate", xspd_rate);
}

void Actor::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    // anim_event is no field: it is looked up in the current state's table row.
    out("anim", anim)("anim_prev", anim_prev)("anim_next", anim_next)("anim_index", anim_index)("anim_time", anim_time)(
        "anim_event", anim_event(*this))("hb", hb)("hitbox", hitbox)("n", n);
}

void Hitbox::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("dx", dx)("dy", dy)("owner", owner)("n", n)("ap", ap)("delay", delay);
}

}  // namespace tb
