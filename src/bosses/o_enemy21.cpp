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
    Parent::on_create();   // enters "ready"
    hp = for_players(60, 45);
    ap = 2;
    lowhp = for_players(30, 18);
    redhp = 15;
    strong = 2;
    grav = 0.4;
    jump_spd = -9;
    rush_acc = 0.15;
    set_mask(*this, spr_mask_large, 8, 31);
    ai = -1;
}

const StateTable* o_enemy21::state_table() const {
    // Most intro entries show frame 0: its sounds and overlays follow the entry, not the frame.
    static const States<o_enemy21, S> table{
        {S::ready, "ready", {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 2, 4, 5, 6, 7},
         Ticks{40, 44, 48, 68, 72, 76, 80, 84, 88, 92, 96, 100, 104, 108, 112, 116, 126, 136, 146, 170}, nullptr,
         nullptr, &o_enemy21::ready_update},
        {S::stand, "stand", {8}, none, &o_enemy21::stand_logic, &o_enemy21::stand_start},
        {S::puncha, "puncha", {11}, Ticks{20}, nullptr, nullptr, &o_enemy21::puncha_update},
        {S::punch, "punch", {11, 12, 13}, Ticks{6, 12, 18}, nullptr, nullptr, &o_enemy21::punch_update},
        {S::rush, "rush", {9}, none, &o_enemy21::rush_logic, &o_enemy21::rush_start},
        {S::rush2, "rush2", {10}, none, &o_enemy21::rush2_logic, &o_enemy21::rush2_start},
        {S::jump, "jump", {14}, none, &o_enemy21::jump_logic, &o_enemy21::jump_start},
        // Its loop does nothing: the countdown is never longer than the loop.
        {S::squat, "squat", {15}, Ticks{30}, &o_enemy21::squat_logic, &o_enemy21::squat_start},
        {S::shot, "shot", {16, 17}, Ticks{30, 40}, &o_enemy21::shot_logic, nullptr, &o_enemy21::shot_update},
        die_row<o_enemy21>(S::die, 0),
    };
    return &table;
}

o_enemy21::S o_enemy21::attack_of(int turn) {
    struct Turn {
        S attack;
        bool any;   // any of the four, with equal odds
    };
    static constexpr std::array<Turn, turns> cycle{{
        {S::puncha, false}, {S::rush, false}, {S::puncha, true}, {S::jump, false}, {S::shot, false}, {S::puncha, true},
    }};
    // Checked before the cast, because ai is -1 until the first stand and size_t(-1) would index
    // far past the array.
    if (turn < 0 || turn >= turns) fatal("o_enemy21: no attack for turn " + std::to_string(turn));
    const Turn& t = cycle[size_t(turn)];
    if (!t.any) return t.attack;
    return choose<S>({S::puncha, S::rush, S::jump, S::shot});
}

// ---- intro ----

void o_enemy21::ready_update(int entry) {
    // Entry k begins at the k-th end step, so the first sound plays at steps 40 and 68 and the
    // second at 136. Entry 0 is the wrap after step 170, which leaves for stand instead of
    // looping.
    switch (entry) {
    case 1:
    case 4: play_sound(snd_ready1, 3); break;
    case 18: play_sound(snd_ready2, 3); break;
    case 0:
        miss = 0;
        anim_switch(*this, S::stand);
        boss_report(BossReport::fight_starts);
        break;
    default: break;
    }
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
    move_x(*this);   // a wall stops it; it does not bounce
    // From -9 at 0.4 a step, the body is still 51.8 pixels up after 37 steps; at the cap of 6 it
    // needs 9 more, which matches the 46 of leap_time.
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
