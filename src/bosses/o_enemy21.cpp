// The stage 5 first boss's body, states and movement: the intro, the cycle,
// the dash and the leap with its landing.
#include "bosses/o_enemy21.h"
#include <algorithm>
#include <array>
#include <cmath>
#include "controllers/o_stage.h"
#include "core/animation.h"
#include "core/common.h"
#include "core/main.h"
#include "enemies/o_blt_e46.h"
#include "tb/asset_ids.h"

namespace tb {

// Runs the boss from a table of states whose rows join frames and end steps to a per-step logic
// method, a start method and an update method that is told which entry was reached. Control comes
// back to stand after each attack: stand_start moves ai on, and stand_logic counts down and asks
// attack_of where to go. The stand, rush and squat states share act_time as their countdown, so
// their start methods have to set it before the logic runs.
TB_REGISTER_OBJECT(o_enemy21)

void o_enemy21::on_create() {
    Parent::on_create();  // enters "ready"
    hp = for_players(60, 45);
    ap = 2;
    lowhp = for_players(30, 18);
    redhp = 15;
    strong = 2;
    grav = 0.4;
    set_mask(*this, spr_mask_large, 8, 31);
}

const StateTable* o_enemy21::state_table() const {
    // Most intro entries show frame 0: its sounds and overlays follow the entry, not the frame.
    // clang-format off
    static const States<o_enemy21, S> table{
        {.id = S::ready, .name = "ready", .event = 2,
         .image = {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2, 4, 5, 6, 7},
         .time = Ticks{40, 44, 48, 68, 72, 76, 80, 84, 88, 92, 96, 100, 104, 108, 112, 116, 126, 136, 146, 170},
         .update = &o_enemy21::ready_update, .wrap = &o_enemy21::ready_wrap},
        {.id = S::stand, .name = "stand", .event = 2, .image = {8}, .logic = &o_enemy21::stand_logic,
         .start = &o_enemy21::stand_start},
        // The wind-up neither moves nor turns: the series keeps the facing the stand ended with.
        {.id = S::puncha, .name = "puncha", .event = 2, .image = {11}, .time = Ticks{20}, .then = S::punch},
        {.id = S::punch, .name = "punch", .event = 2, .image = {11, 12, 13}, .time = Ticks{6, 12, 18},
         .update = &o_enemy21::punch_update, .wrap = &o_enemy21::punch_wrap},
        {.id = S::rush, .name = "rush", .event = 2, .image = {9}, .logic = &o_enemy21::rush_logic,
         .start = &o_enemy21::rush_start},
        {.id = S::rush2, .name = "rush2", .event = 2, .image = {10}, .logic = &o_enemy21::rush2_logic,
         .start = &o_enemy21::rush2_start},
        {.id = S::jump, .name = "jump", .event = 3, .image = {14}, .logic = &o_enemy21::jump_logic,
         .start = &o_enemy21::jump_start},
        // Its loop does nothing: the countdown is never longer than the loop.
        {.id = S::squat, .name = "squat", .event = 2, .image = {15}, .time = Ticks{30},
         .logic = &o_enemy21::squat_logic, .start = &o_enemy21::squat_start},
        {.id = S::shot, .name = "shot", .event = 2, .image = {16, 17}, .time = Ticks{30, 40},
         .logic = &o_enemy21::shot_logic, .update = &o_enemy21::shot_update, .then = S::stand},
        die_row<o_enemy21>(S::die, 0, 2),
    };
    // clang-format on
    return &table;
}

o_enemy21::S o_enemy21::attack_of(int turn) {
    struct Turn {
        S attack;
        bool any;  // any of the four, with equal odds
    };
    static constexpr std::array<Turn, turns> cycle{{
        {S::puncha, false},
        {S::rush, false},
        {S::puncha, true},
        {S::jump, false},
        {S::shot, false},
        {S::puncha, true},
    }};
    if (turn < 0 || turn >= turns) fatal("o_enemy21: no attack for turn " + std::to_string(turn));
    const Turn& t = cycle[size_t(turn)];
    if (!t.any) return t.attack;
    return choose<S>({S::puncha, S::rush, S::jump, S::shot});
}

// ---- intro ----

void o_enemy21::ready_update(int entry) {
    switch (entry) {
    case 1:
    case 4: play_sound(snd_ready1, 3); break;
    case 18: play_sound(snd_ready2, 3); break;
    default: break;
    }
}

void o_enemy21::ready_wrap() {
    miss = 0;
    anim_switch(*this, S::stand);
    boss_report(BossReport::fight_starts);
}

// ---- standing and the choice ----

void o_enemy21::stand_start() {
    // Undoes the low mask that rush_start or squat_start left on; rush2 sets none and so dashes
    // with the low one.
    mask_index = spr_mask_large;
    act_time = low() ? stand_time_low : stand_time;
    face_nearest(*this);
    ai = (ai + 1) % turns;
    // punch_update counts finished punches in n, so a series has to start from zero.
    n = 0;
}

void o_enemy21::stand_logic() {
    track_tag(*this);
    if (--act_time <= 0) anim_switch(*this, attack_of(ai));
}

// ---- dash ----

void o_enemy21::rush_start() {
    mask_index = spr_mask_large_low;
    act_time = low() ? windup_time_low : windup_time;
    face_nearest(*this);
}

void o_enemy21::rush_logic() {
    track_tag(*this);
    if (--act_time <= 0) anim_switch(*this, S::rush2);
}

void o_enemy21::rush2_start() {
    xspd = image_xscale * choose<double>({8, 9, 10});
    act_hitbox(*this, dash_dx, dash_dy, spr_hitbox_large, 2, 1);
}

// The speed is lowered by repeated subtraction and the end compared within the
// tolerance, so a dash at 8, 9 or 10 lasts 53, 59 or 66 steps.
void o_enemy21::rush2_logic() {
    xspd = xspd - image_xscale * rush_acc;
    // Speed and facing flip together, since the slowdown is signed by the facing: with only one
    // flipped, the subtraction would add speed.
    if (move_x(*this)) {
        xspd = -xspd;
        image_xscale = -image_xscale;
    }
    if (le(std::fabs(xspd) - rush_acc, 0)) {
        deact_hitbox(*this);
        anim_switch(*this, S::stand);
    }
}

// ---- leap ----

void o_enemy21::jump_start() {
    yspd = jump_spd;
    if (check_tag(*this)) {
        face_tag(*this);
        const double tx = clamp(world().get(tag)->x, min_x, max_x);
        // face_tag has already set the sign, so the plain distance is enough: 92 pixels give 2 a
        // step.
        xspd = image_xscale * std::fabs(tx - x) / leap_time;
    } else {
        xspd = 0;
    }
}

void o_enemy21::jump_logic() {
    move_x(*this);  // a wall stops it; it does not bounce
    yspd = std::min(yspd + grav, max_fall);
    if (move_y(*this)) anim_switch(*this, S::squat);
}

void o_enemy21::squat_start() {
    mask_index = spr_mask_large_low;
    play_sound(snd_quake, 2);
    if (o_stage* stage = stage_ctrl()) stage->set_quake(quake_time);
    const bool l = low();
    const int pairs = l ? wave_pairs_low : wave_pairs;
    act_time = l ? squat_time_low : squat_time;
    // Waves start 12, 28, 44 and 60 pixels out on both sides, and at 76 too when low.
    for (int i = 0; i < pairs; ++i) {
        create<o_blt_e46>(x + wave_dx + wave_gap * i, y)->init(1);
        create<o_blt_e46>(x - wave_dx - wave_gap * i, y)->init(-1);
    }
}

void o_enemy21::squat_logic() {
    if (--act_time <= 0) anim_switch(*this, S::stand);
}

void o_enemy21::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("lowhp", lowhp)("ai", ai)("act_time", act_time)("min_x", min_x)("max_x", max_x);
}

}  // namespace tb
