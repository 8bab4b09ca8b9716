#include "enemies/o_bullet_e.h"

namespace tb {

TB_REGISTER_OBJECT(o_bullet_e, "o_wall")

// The hit record's and normal's defaults are their declarations'.
void o_bullet_e::on_create() {
    depth = 3;
    image_speed = 0;
}

void o_bullet_e::on_collision(Instance& other, int) { hit_wall(other.bbox_left(), other.bbox_right()); }

void o_bullet_e::on_outside_view() {
    if (normal) world().destroy(*this);
}

void o_bullet_e::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("normal", normal)("ap", ap)("xd", xd)("delay", delay);
}

}  // namespace tb
