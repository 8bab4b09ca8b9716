#include "player/o_bullet_p.h"

namespace tb {

TB_REGISTER_OBJECT(o_bullet_p)

void o_bullet_p::on_create() {
    depth = 3;
    ap = 1;
    image_speed = 0;
    delay = 0;
}

void o_bullet_p::dump_vars(VarWriter& out) const {
    o_pausable::dump_vars(out);
    out("ap", ap)("delay", delay)("owner", owner)("n", n)("xd", xd);
}

}  // namespace tb
