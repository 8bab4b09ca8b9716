#include "bosses/o_enemy22.h"
#include <array>
#include "core/animation.h"
#include "core/camera.h"
#include "core/common.h"
#include "core/main.h"
#include "enemies/o_blt_e48.h"
#include "player/effects.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy22)

void o_enemy22::on_create() {
    Parent::on_create();
    ap = 2;
    hp = for_players(60, 60);
    lowhp = for_players(30, 20);
    redhp = 15;
    strong = 2;
    set_mask(*this, spr_mask_enemy22, 8, 31);
}

const StateTable* o_enemy22::state_table() const {
    static const Ticks six{6, 12, 18, 24, 30, 36};
    // clang-format off
    static const States<o_enemy22, S> table{
        {.id = S::ready, .name = "ready", .event = 2, .image = {0}, .time = Ticks{80}, .wrap = &o_enemy22::ready_wrap},
        {.id = S::stand, .name = "stand", .event = 2, .image = {0}, .logic = &o_enemy22::stand_logic,
         .start = &o_enemy22::stand_start},
        {.id = S::shot, .name = "shot", .event = 2, .image = {0, 1, 2, 3, 4, 5}, .time = six,
         .logic = &o_enemy22::slide_logic, .start = &o_enemy22::shot_start, .update = &o_enemy22::shot_update,
         .then = S::stand},
        {.id = S::skill, .name = "skill", .event = 2, .image = {6, 7}, .time = Ticks{20, 30},
         .logic = &o_enemy22::track_tag, .wrap = &o_enemy22::skill_wrap, .then = S::skilla},
        {.id = S::skilla, .name = "skilla", .event = 2, .image = {7}, .time = Ticks{10},
         .start = &o_enemy22::skilla_start, .wrap = &o_enemy22::skilla_wrap},
        {.id = S::runa, .name = "runa", .event = 2, .image = {5}, .time = Ticks{25}, .logic = &o_enemy22::track_tag,
         .then = S::run},
        {.id = S::run, .name = "run", .event = 2, .image = {8, 9, 10, 11, 12, 13}, .time = six,
         .logic = &o_enemy22::run_logic, .start = &o_enemy22::run_start},
        // Frame 19 twice: the sixth entry ends the fight at step 200, the seventh holds the picture.
        {.id = S::die, .name = "die", .event = 2, .image = {14, 15, 16, 17, 18, 19, 19},
         .time = Ticks{60, 80, 100, 160, 180, 200, 1000}, .logic = &o_enemy22::slide_logic,
         .start = &o_enemy22::die_start, .update = &o_enemy22::die_update},
    };
    // clang-format on
    return &table;
}

void o_enemy22::track_tag() { tb::track_tag(*this); }

// "ready" and "skilla" run no logic: the boss neither moves nor turns.
void o_enemy22::stand_logic() {
    track_tag();
    if (--act_time <= 0) anim_switch(*this, attack_of(ai));
}

void o_enemy22::slide_logic() { move_x(*this); }

void o_enemy22::run_logic() {
    if (move_x(*this)) {
        image_xscale = -image_xscale;
        xspd = -xspd;
    }
    if (--act_time <= 0) {
        deact_hitbox(*this);
        anim_switch(*this, S::stand);
    }
}

o_enemy22::S o_enemy22::attack_of(int turn) {
    struct Turn {
        S first;
        S second;  // the same: no coin
    };
    static constexpr std::array<Turn, turns> cycle{{
        {S::shot, S::shot},
        {S::runa, S::shot},
        {S::skill, S::skill},
        {S::runa, S::runa},
        {S::skill, S::shot},
        {S::runa, S::runa},
        {S::skill, S::skill},
    }};
    if (turn < 0 || turn >= turns) fatal("o_enemy22: no attack for turn " + std::to_string(turn));
    const Turn& t = cycle[turn];
    if (t.first == t.second) return t.first;
    return choose<S>({t.first, t.second});
}

// ---- intro and standing ----

void o_enemy22::ready_wrap() {
    miss = 0;
    anim_switch(*this, S::stand);
    boss_report(BossReport::fight_starts);
}

void o_enemy22::stand_start() {
    xspd = 0;
    ai = (ai + 1) % turns;
    act_time = low() ? stand_time_low : stand_time;
    face_nearest(*this);
}

// ---- shot ----

void o_enemy22::shot_start() {
    play_sound(snd_shot, 1);
    create<o_eft13>(x + muzzle_dx * image_xscale, y - muzzle_dy)->init(image_xscale, low() ? shot_spd_low : shot_spd);
}

void o_enemy22::shot_update(int entry) {
    // The recoil: half a pixel a step backwards from frame 1 to frame 5.
    if (entry == 1) xspd = -image_xscale * recoil_spd;
    else if (entry == 5) xspd = 0;
}

// ---- summon ----

void o_enemy22::skill_wrap() { bolt = 0; }

void o_enemy22::skilla_start() {
    play_sound(snd_shot, 1);
    const double bx = x + bolt_dx * image_xscale + bolt_gap * bolt * image_xscale;
    create<o_blt_e48>(bx, cam_y() + bolt_top)->init(image_xscale, low() ? bolt_spd_low : bolt_spd, y);
}

void o_enemy22::skilla_wrap() {
    bolt += 1;
    if (bolt >= bolts) anim_switch(*this, S::stand);
    else skilla_start();  // the next bolt, the state looping on
}

// ---- dash ----

void o_enemy22::run_start() {
    xspd = image_xscale * choose<double>({6, 7, 8});
    act_time = dash_time;
    // Harmless itself: it only cancels the heroes' missiles in front of the dash.
    act_hitbox(*this, dash_dx, dash_dy, spr_hitbox_large, 0, 1);
}

// ---- death ----

void o_enemy22::die_start() {
    deact_hitbox(*this);
    xspd = -image_xscale * slide_spd;
    play_sound(snd_boom, 2);
    miss = 1;
    boss_report(BossReport::dying);
}

void o_enemy22::die_update(int entry) {
    if (entry == 3) {
        xspd = 0;
    } else if (entry == 6) {
        boss_report(BossReport::gone);
        // The state player stops here: the body holds frame 19 until the room
        // is left, and the last entry can never wrap round to a second ending.
        anim_destroy(*this);
    }
}

// ---- drawing ----

void o_enemy22::draw_me() {
    double d = 0;
    if (eq(image_index, 0)) d = 3;
    else if (eq(image_index, 6) || eq(image_index, 16)) d = -2;
    else if (eq(image_index, 15)) d = -1;
    draw_spr(*this, sprite_index, image_index, x + image_xscale * d, y);
}

void o_enemy22::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("lowhp", lowhp)("ai", ai)("act_time", act_time)("bolt", bolt);
}

}  // namespace tb
