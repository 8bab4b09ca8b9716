/*
 * Speed is the same for each dart; init's one angle sets both path and picture.
 */
#include "enemies/o_blt_e39.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e39)

void o_blt_e39::on_create() {
    Parent::on_create();
    speed = spd;
}

void o_blt_e39::init(double dir) {
    direction = dir;
    image_angle = dir;
}

}  // namespace tb
