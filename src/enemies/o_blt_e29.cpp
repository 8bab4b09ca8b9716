/*
 * Speed is fixed at creation; side and angle come through init.
 */
#include "enemies/o_blt_e29.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e29)

void o_blt_e29::on_create() {
    Parent::on_create();
    speed = 4;
}

}  // namespace tb
