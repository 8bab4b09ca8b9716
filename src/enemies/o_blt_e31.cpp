/*
 * Creation sets speed, ap and delay after the parent's, so these values stand; init adds the
 * angle.
 */
#include "enemies/o_blt_e31.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e31)

void o_blt_e31::on_create() {
    Parent::on_create();
    speed = spd;
    ap = 2;
    delay = 1;
}

void o_blt_e31::init(double xd_, double angle) {
    xd = xd_;
    direction = angle;
    image_angle = angle;
}

}  // namespace tb
