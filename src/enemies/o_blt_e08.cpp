/*
 * Alarm 0 drives the emitter's whole cycle; each drop is a separate instance that then falls by
 * itself.
 */
#include "enemies/o_blt_e08.h"
#include "core/common.h"
#include "player/effects.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e08_hat)
TB_REGISTER_OBJECT(o_blt_e08, "o_blt_e07")

void o_blt_e08_hat::on_create() {
    Parent::on_create();
    image_speed = 0;
}

void o_blt_e08_hat::on_alarm(int index) {
    if (index != 0) return;
    // Set before the branches so that each path rearms; the hiding branch below overrides it with
    // the rest.
    alarm[0] = frame_steps;
    if (!visible) {
        visible = true;
        return;
    }
    image_index += 1;
    // The drop leaves 20 steps after the swelling shows, and the emitter hides 4 steps later.
    if (eq(image_index, drop_frame)) {
        create<o_blt_e08>(x, y);
    } else if (ge(image_index, drop_frame + 1)) {
        image_index = 0;
        alarm[0] = rest;
        visible = false;
    }
}

void o_blt_e08::on_create() {
    Parent::on_create();
    gravity = fall_gravity;
}

void o_blt_e08::on_collision(Instance& other, int target) {
    if (target != obj::o_blt_e07) {
        Parent::on_collision(other, target);
        return;
    }
    // The splash takes the drop's x but the strip's y, so it sits on the strip however deep the
    // drop got.
    create<o_eft08>(x, other.y);
    world().destroy(*this);
}

}  // namespace tb
