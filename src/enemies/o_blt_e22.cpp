/*
 * Speed is set at creation; the creator gives the direction through init.
 */
#include "enemies/o_blt_e22.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e22)

void o_blt_e22::on_create() {
    Parent::on_create();
    speed = spd;
}

void o_blt_e22::init(double dir) { direction = dir; }

}  // namespace tb
