/*
 * One alarm runs the flight: 20 steps at speed 3, 30 halted, then speed 5 for good, as it is not
 * set again.
 */
#include "enemies/o_blt_e23.h"
#include "core/main.h"
#include "platform/numbers.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e23)

void o_blt_e23::on_create() {
    Parent::on_create();
    image_speed = frame_rate;
    n = 0;
    alarm[0] = first_leg;
    speed = first_spd;
}

void o_blt_e23::init(double dir) { direction = dir; }

void o_blt_e23::on_alarm(int index) {
    if (index != 0) return;
    if (n == 0) {
        n = 1;
        alarm[0] = halt;
        speed = 0;
        return;
    }
    speed = second_spd;
    if (find_tag(*this)) {
        // Not checked for null because find_tag has just found this hero in the same step.
        const Instance* t = world().get(tag);
        direction = point_direction(x, y, t->x, t->y - aim_above);
    }
}

void o_blt_e23::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("n", n)("tag", tag);
}

}  // namespace tb
