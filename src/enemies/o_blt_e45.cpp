#include "enemies/o_blt_e45.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e45)

void o_blt_e45::on_create() {
    Parent::on_create();
    ap = 2;
    delay = 1;
}

void o_blt_e45::init(double xd_, double spd) {
    head(xd_);
    speed = spd;
}

// Angles grow counterclockwise, so image_xscale 1 takes off 30 a step and -1 adds 30.
void o_blt_e45::on_step() { image_angle -= spin * image_xscale; }

}  // namespace tb
