/*
 * Needs no init, as speed and heading are both fixed at creation.
 */
#include "enemies/o_blt_e21.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e21)

void o_blt_e21::on_create() {
    Parent::on_create();
    speed = spd;
    direction = 180;
}

}  // namespace tb
