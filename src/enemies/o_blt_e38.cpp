/*
 * Turns one climb into a ring of o_straight_shot objects, then destroys itself.
 */
#include "enemies/o_blt_e38.h"
#include "core/common.h"
#include "enemies/o_straight_shot.h"
#include "platform/builtins.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e38)

void o_blt_e38::on_create() {
    Parent::on_create();
    image_speed = 0.6;
    speed = rise_spd;
    direction = 90;
    gravity = fall_pull;
}

void o_blt_e38::on_step() {
    // Speed falls from 4 by 0.2 a step, so after 19 steps it no longer exceeds gravity.
    if (gt(speed, gravity)) return;
    const double r = random(ring_turn);  // one turn for the whole ring
    for (int i = 0; i < ring; ++i) create<o_straight_shot>(x, y, obj::o_blt_e39)->aim(0, ring_gap * i + r);
    world().destroy(*this);
}

}  // namespace tb
