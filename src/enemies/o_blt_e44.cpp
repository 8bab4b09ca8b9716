/*
 * Creation fixes ap and delay; side, speed and direction all come from init.
 */
#include "enemies/o_blt_e44.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e44)

void o_blt_e44::on_create() {
    Parent::on_create();
    ap = 2;
    delay = 1;
}

void o_blt_e44::init(double xd_, double spd, double dir) {
    head(xd_, dir);
    speed = spd;
}

}  // namespace tb
