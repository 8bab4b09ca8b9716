/*
 * The emitter rearms itself for each drop, while a drop uses its alarm once, to go from hanging to
 * falling.
 */
#include "enemies/o_blt_e20.h"
#include "core/common.h"
#include "player/effects.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e20_hat)
TB_REGISTER_OBJECT(o_blt_e20)

void o_blt_e20_hat::on_alarm(int index) {
    if (index != 0) return;
    alarm[0] = period;
    create<o_blt_e20>(x, y);
}

void o_blt_e20::on_create() {
    Parent::on_create();
    play_sound(snd_drop, 2);
    alarm[0] = hang;
}

void o_blt_e20::on_alarm(int index) {
    if (index != 0) return;
    speed = fall_spd;
    direction = 270;
}

void o_blt_e20::on_collision(Instance& other, int target) {
    // Other contacts end here, without reaching the parent's handler.
    if (target != obj::o_wall) return;
    // Placed one pixel above the wall's y, not where the drop stopped.
    create<o_eft09>(x, other.y - 1);
    world().destroy(*this);
}

}  // namespace tb
