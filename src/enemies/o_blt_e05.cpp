/*
 * One call to init sets side, speed, path and picture together.
 */
#include "enemies/o_blt_e05.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e05)

void o_blt_e05::init(double xd_, double spd, double angle) {
    xd = xd_;
    image_angle = angle;
    direction = angle;
    speed = spd;
}

}  // namespace tb
