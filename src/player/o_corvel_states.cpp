// The hero's state methods for everything that is not an attack: the drop-in,
// standing and crouching, jumping, falling and landing, the dash, the wall
// cling and kick, being hurt, and the two-player withdraw and return.
#include "player/o_corvel.h"

#include "core/animation.h"
#include "core/common.h"
#include "core/globals.h"
#include "core/main.h"
#include "tb/asset_ids.h"

namespace tb {

namespace {
constexpr double drop_in_distance = 128, drop_in_direction = 95;
constexpr double protected_steps = 75;  // blinking protection after a blow or a return
constexpr double split = 16;            // the withdraw's and return's copies, fully apart
}  // namespace

void o_corvel::appear_start() {
    // The air control brings the hero back down onto its creation point.
    x += lengthdir_x(drop_in_distance, drop_in_direction);
    y += lengthdir_y(drop_in_distance, drop_in_direction);
}

void o_corvel::stand_start() { mask_index = spr_mask_hero; }

void o_corvel::squat_start() { mask_index = spr_mask_hero_low; }

void o_corvel::jump_start() {
    // The jump's speed is the ground control's; a fall begun from any state also gets here.
    if (xi != 0) image_xscale = xi;
    deact_hitbox(*this);
    mask_index = spr_mask_hero;
    force = 0;
}

void o_corvel::hurt_start() {
    mask_index = spr_mask_hero;
    deact_hitbox(*this);
    xspd = -image_xscale;  // away from the attacker, whom the hero now faces
    yspd = -3;
    hang_time = 0;
    force = 0;
    play_sound(snd_hurt, 3);
    miss = 1;
}

// Over: the air dash is back and the invincibility starts.
void o_corvel::hurt_wrap() {
    double_ = 1;
    miss = 0;
    miss_time = globals().time + protected_steps;
}

void o_corvel::rush_start() {
    if (xi != 0) image_xscale = xi;
    mask_index = spr_mask_hero;
    deact_hitbox(*this);
    hang_time = 0;
    yspd = 0;
    double_ = 0;  // any dash spends the air dash of this airtime
    force = 0;
    xspd = image_xscale * rush_spd;
    play_sound(snd_rush, 1);
}

void o_corvel::wall_wrap() { image_xscale = -image_xscale; }  // the kick goes away from the wall

void o_corvel::wjump_start() {
    force = 1;
    // Pointing back at the wall still kicks away, only slower.
    xspd = eq(xi, -image_xscale) ? image_xscale * 1 : image_xscale * walk_spd;
    yspd = jump_spd;
    hang_time = 0;
    play_sound(snd_jump, 1);
}

void o_corvel::leave_start() {
    GameGlobals& g = globals();
    g.leave[n] = 1;
    g.hp[n] -= 1;  // the price of withdrawing; only offered above 1
    miss = 1;
    miss_time = 0;  // no blinking while fading out
    xspd = 0;
    yspd = 0;
    play_sound(snd_rush, 2);
    deact_hitbox(*this);
    sx = 0;
}

void o_corvel::leave_wrap() { remove_hero(); }

void o_corvel::back_start() {
    play_sound(snd_rush, 2);
    sx = split;
    miss = 1;
    image_alpha = 0.2;
}

void o_corvel::back_wrap() {
    GameGlobals& g = globals();
    g.leave[n] = 0;
    miss = 0;
    miss_time = g.time + protected_steps;
    image_alpha = 1;
    const bool on_platform = coll_rect(*this, x - hw, y, x + hw, y + 1, obj::o_plat) != nullptr;
    anim_switch(*this, on_platform ? S::stand : S::fall);
}

}  // namespace tb
