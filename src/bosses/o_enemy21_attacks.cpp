// The stage 5 first boss's punch series, its charged shot and its drawing.
#include "bosses/o_enemy21.h"
#include "core/animation.h"
#include "core/common.h"
#include "core/main.h"
#include "enemies/o_straight_shot.h"
#include "platform/draw.h"
#include "tb/asset_ids.h"

namespace tb {

// ---- punch series ----

double o_enemy21::punch_dir(int n, double facing) {
    if (n == 0) return heading_of(facing);  // level
    if (n == 1) return 270 + 80 * facing;   // 10 degrees down
    return 90 - 80 * facing;                // 10 degrees up
}

void o_enemy21::punch_update(int entry) {
    if (entry != 2) return;
    play_sound(snd_punch, 2);
    act_hitbox(*this, fist_dx, fist_dy, spr_hitbox_punch, 2, 0);
    create<o_straight_shot>(x + fist_dx * image_xscale, y + punch_wave_dy, obj::o_blt_e44)
        ->aim(image_xscale, punch_dir(n, image_xscale), low() ? punch_spd_low : punch_spd);
}

void o_enemy21::punch_wrap() {
    deact_hitbox(*this);
    n += 1;
    if (n >= punches) anim_switch(*this, S::stand);
}

// ---- charged shot ----

// It turns toward the hero only while it charges.
void o_enemy21::shot_logic() {
    if (anim_index == 0) track_tag(*this);
}

void o_enemy21::shot_update(int entry) {
    if (entry == 1)
        create<o_straight_shot>(x + shot_dx * image_xscale, y + shot_dy, obj::o_blt_e45)
            ->aim(image_xscale, heading_of(image_xscale), low() ? shot_spd_low : shot_spd);
}

// ---- drawing ----

o_enemy21::Offset o_enemy21::frame_offset(int frame) {
    switch (frame) {
    case 6: return {-2, 0};  // a negative dx is toward its back
    case 11: return {-1, 0};
    case 13: return {2, 0};
    case 14: return {0, 2};
    default: return {0, 0};
    }
}

void o_enemy21::draw_me() {
    const Offset o = frame_offset(int(image_index));
    draw_spr(*this, sprite_index, image_index, x + image_xscale * o.dx, y + o.dy);
    if (anim_is(*this, S::ready)) {
        // The flashes come with the two cries; the aura plays while the body shakes.
        switch (anim_index) {
        case 1:
        case 4: draw_sprite(spr_enemy21_flash, 0, x, y + flash_dy); break;
        case 2:
        case 5: draw_sprite(spr_enemy21_flash2, 0, x, y + flash_dy); break;
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13: draw_spr(*this, spr_enemy21_aura, (anim_index - 6) / 2, x, y); break;
        default: break;
        }
    } else if (anim_is(*this, S::shot) && anim_index == 0) {
        draw_spr(*this, spr_enemy21_charge, num_time(6, 3), x + glow_dx * image_xscale, y + glow_dy);
    }
}

}  // namespace tb
