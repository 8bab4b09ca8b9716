/*
 * Gives the heroes' shots their shared defaults, owner record and reactions to walls and the
 * view's edge. Creation sets the defaults, and init must follow, since take_owner fills in owner,
 * n and xd there.
 */
#include "player/o_bullet_p.h"

#include <string>

namespace tb {

TB_REGISTER_OBJECT(o_bullet_p, "o_wall")

void o_bullet_p::on_create() {
    depth = 3;
    ap = 1;
    image_speed = 0;
    delay = 0;
}

void o_bullet_p::init(int, double) { fatal(world().objects().name(object_index) + " cannot be fired"); }

int o_bullet_p::owner_n(int who) const {
    auto* hero = dynamic_cast<const Actor*>(world().get(who));
    if (!hero) fatal(world().objects().name(object_index) + " fired without an existing hero");
    return hero->n;
}

void o_bullet_p::take_owner(int who, double dir) {
    xd = dir;
    owner = who;
    n = owner_n(who);
}

void o_bullet_p::on_collision(Instance& other, int) { hit_wall(other.bbox_left(), other.bbox_right()); }

void o_bullet_p::on_outside_view() { world().destroy(*this); }

void o_bullet_p::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("ap", ap)("delay", delay)("owner", owner)("n", n)("xd", xd);
}

void StraightShot::init(int who, double dir) {
    take_owner(who, dir);
    image_xscale = dir;
    // A dir of 1 gives 0 degrees, to the right, and -1 gives 180, to the left.
    direction = 90 - 90 * dir;
}

}  // namespace tb
