#include "enemies/o_blt_e37.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e37)

void o_blt_e37::on_create() {
    Parent::on_create();
    image_speed = 0.6;   // the spin; the disc is never mirrored
    speed = spd;
}

void o_blt_e37::init(double xd_) {
    xd = xd_;
    direction = heading_of(xd_);
}

}  // namespace tb
