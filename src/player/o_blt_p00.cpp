/*
 * Flies a shot out, then steers it back to the hero who threw it. Alarm 0 times the phases through
 * step, while on_step changes the speed and ends the shot when it is caught or its thrower no
 * longer exists.
 */
#include "player/o_blt_p00.h"

#include <algorithm>
#include <cmath>

namespace tb {

TB_REGISTER_OBJECT(o_blt_p00)

void o_blt_p00::on_create() {
    Parent::on_create();
    step = 0;
    speed = 7;
    alarm[0] = 5;
    dir_spd = 60;
    acc = 0.3;
    delay = 4;
}

void o_blt_p00::init(int who, double dir) {
    take_owner(who, dir);
    direction = 90 - 90 * dir;
    image_angle = direction;  // turned rather than mirrored
}

void o_blt_p00::on_step() {
    const Instance* thrower = world().get(owner);
    if (!thrower) {
        world().destroy(*this);
        return;
    }
    if (step == 0) {
        speed = std::max(acc, speed - acc);
        return;
    }
    if (le(point_distance(x, y, thrower->x, thrower->y - catch_height), catch_reach)) {
        world().destroy(*this);  // caught
        return;
    }
    speed = std::min(max_return_spd, speed + acc);
}

double o_blt_p00::steer(double dir, double target, double turn) {
    const double diff = std::fmod(target - dir, 360.0);
    const double a = std::fabs(diff);
    // fmod keeps diff between -360 and 360, so going from 350 to 10 gives -340, which counts as a
    // turn of 20 degrees.
    if (le(a, turn) || ge(a, 360 - turn)) return target;  // at most one turn either way
    if (le(a, 180)) return dir + sign(diff) * turn;
    // From 10 to 200 with a turn of 60, diff is 190 and the result is -50, the same heading as
    // 310.
    return dir - sign(diff) * turn;  // the shorter way round
}

void o_blt_p00::on_alarm(int index) {
    if (index != 0) return;
    if (step == 0) {
        // The base sets image_speed to 0, so the frame holds between alarms and can tell the first
        // 5 steps from the next 15.
        if (eq(image_index, 0)) {
            image_index = 1;
            alarm[0] = 15;
        } else {
            step = 1;
            alarm[0] = 2;
        }
        return;
    }
    const Instance* thrower = world().get(owner);
    if (!thrower) return;  // the Step ends the shot
    direction = steer(direction, point_direction(x, y, thrower->x, thrower->y - catch_height), dir_spd);
    image_angle = direction;
    alarm[0] = 2;
}

void o_blt_p00::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("step", step)("dir_spd", dir_spd)("acc", acc);
}

}  // namespace tb
