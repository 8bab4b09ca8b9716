/*
 * Speed is set at creation and the heading by init; the wall's edges passed to hit_wall are not
 * needed.
 */
#include "enemies/o_blt_e04.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e04)

void o_blt_e04::on_create() {
    Parent::on_create();
    speed = spd;
}

void o_blt_e04::init(double xd_) {
    xd = xd_;
    direction = heading_of(xd_);
}

void o_blt_e04::hit_wall(double, double) { world().destroy(*this); }

}  // namespace tb
