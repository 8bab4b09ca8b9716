// The stage 1 boss's attacks and its drawing.
#include "bosses/o_enemy07.h"
#include "core/animation.h"
#include "core/common.h"
#include "core/main.h"
#include "enemies/o_blt_e06.h"
#include "enemies/o_straight_shot.h"
#include "tb/asset_ids.h"

namespace tb {

// The attack at the end of every hover: fan, dive, bombing pass, then a fan or
// a dive, and round again.
void o_enemy07::float_wrap() {
    xspd = 0;
    switch (turn) {
    case 0: anim_switch(*this, S::shot); break;
    case 1: anim_switch(*this, S::rush); break;
    case 2: anim_switch(*this, S::fly3); break;
    default: anim_switch(*this, choose<S>({S::shot, S::rush})); break;
    }
    turn = (turn + 1) % 4;
}

void o_enemy07::shot_update(int entry) {
    if (entry == 2) fire_fan();
}

void o_enemy07::fire_fan() {
    if (!find_tag(*this)) return;
    const Instance* t = world().get(tag);
    play_sound(snd_shot_fan, 2);
    // One turn for the whole fan.
    const double aim = point_direction(x, y - muzzle_y, t->x, t->y - 16) + random_range(-fan_jitter, fan_jitter);
    const int half = fan_shots / 2;
    for (int k = -half; k <= half; ++k)
        create<o_straight_shot>(x, y - muzzle_y, obj::o_blt_e05)->aim(image_xscale, aim + fan_gap * k, fan_spd);
}

void o_enemy07::float2_wrap() { play_sound(snd_burst, 2); }

// The dive aims at the floor under the nearest hero; with none it drops straight down.
void o_enemy07::rush_start() {
    play_sound(snd_burst, 2);
    mask_index = spr_mask_enemy07_dive;
    if (find_tag(*this)) {
        face_tag(*this);
        tx = world().get(tag)->x;
        rdir = point_direction(x, y, tx, max_y);
    } else {
        rdir = 270;
    }
}

void o_enemy07::fly3_start() {
    xspd = bomb_spd * image_xscale;
    create<o_blt_e06>(x, y);
}

void o_enemy07::fly3_wrap() { create<o_blt_e06>(x, y); }

// The wings are separate sprites drawn behind the body, blinking with the
// step clock: two steps of each stroke, then two steps without.
void o_enemy07::draw_me() {
    double forward = 0, down = 0;
    const int wing = num_time(6, 2);
    switch (int(image_index)) {
    case 1:
        if (wing < 2) draw_spr(*this, spr_enemy07_flight, wing, x + 3 * image_xscale, y - 31);
        break;
    case 4: forward = 2; break;
    case 5:
        down = 3;
        if (wing < 2) draw_spr(*this, spr_enemy07_hover, wing, x - 4 * image_xscale, y - 20);
        break;
    default: break;
    }
    draw_spr(*this, sprite_index, image_index, x + forward * image_xscale, y + down);
}

}  // namespace tb
