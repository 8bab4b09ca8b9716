// The stage 3 boss's body, states and movement.
#include "bosses/o_enemy18.h"
#include <algorithm>
#include "core/animation.h"
#include "core/common.h"
#include "core/main.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy18)

void o_enemy18::on_create() {
    Boss::on_create();  // enters "ready": act_time is already set
    ap = 2;
    strong = 1;
    hp = for_players(40, 30);
    lowhp = for_players(20, 10);
    redhp = 10;
    grav = 0.4;
    set_mask(*this, spr_mask_enemy18, 6, 23);
    land_y = y;
    n = -1;
}

const StateTable* o_enemy18::state_table() const {
    // clang-format off
    static const States<o_enemy18, S> table{
        {.id = S::ready, .name = "ready", .event = 2, .image = {0, 1}, .time = Ticks{8, 16},
         .logic = &o_enemy18::ready_logic, .start = &o_enemy18::ready_start},
        {.id = S::ready2, .name = "ready2", .event = 2, .image = {2, 3}, .time = Ticks{24, 48},
         .wrap = &o_enemy18::ready2_wrap, .then = S::stand},
        {.id = S::stand, .name = "stand", .event = 2, .image = {4, 5}, .time = Ticks{8, 16},
         .logic = &o_enemy18::stand_logic, .start = &o_enemy18::stand_start},
        {.id = S::walk, .name = "walk", .event = 2, .image = {6, 7, 8, 9}, .time = Ticks{8, 16, 24, 32},
         .logic = &o_enemy18::walk_logic, .start = &o_enemy18::walk_start},
        {.id = S::sword, .name = "sword", .event = 2, .image = {10, 11, 3, 12}, .time = Ticks{28, 30, 32, 60},
         .start = &o_enemy18::sword_start, .update = &o_enemy18::sword_update, .then = S::stand},
        {.id = S::squat, .name = "squat", .event = 2, .image = {13}, .time = Ticks{10},
         .start = &o_enemy18::squat_start, .wrap = &o_enemy18::squat_wrap},
        {.id = S::jump, .name = "jump", .event = 3, .image = {14}, .logic = &o_enemy18::air_logic,
         .start = &o_enemy18::jump_start},
        {.id = S::jump2, .name = "jump2", .event = 3, .image = {15}, .logic = &o_enemy18::air_logic,
         .start = &o_enemy18::jump2_start},
        die_row<o_enemy18>(S::die, 0, 2),
        {.id = S::asword, .name = "asword", .event = 3, .image = {16, 17, 18}, .time = Ticks{4, 8, 200},
         .logic = &o_enemy18::air_logic, .start = &o_enemy18::asword_start, .update = &o_enemy18::asword_update},
    };
    // clang-format on
    return &table;
}

// ---- intro ----

void o_enemy18::ready_start() { act_time = intro_time; }

void o_enemy18::ready_logic() {
    if (--act_time <= 0) anim_switch(*this, S::ready2);
}

void o_enemy18::ready2_wrap() {
    miss = 0;
    boss_report(BossReport::fight_starts);
}

// ---- the cycle ----

// The target is chosen afresh here only; elsewhere it is kept while it lives.
void o_enemy18::stand_start() {
    n = (n + 1) % moves;
    act_time = low() ? stand_time_low : stand_time;
    face_nearest(*this);
    open_blade(stand_blade);
}

void o_enemy18::stand_logic() {
    track_tag(*this);
    if (--act_time > 0) return;
    if (n == 0 || n == 1 || n == 4) anim_switch(*this, S::walk);
    else anim_switch(*this, S::squat);
}

// The way it faced at the end of the stand.
void o_enemy18::walk_start() {
    act_time = walk_time;
    xspd = image_xscale * choose<double>({2, 3, 4});
}

void o_enemy18::walk_logic() {
    x = clamp(x + xspd, min_x, max_x);
    if (eq(x, min_x) || eq(x, max_x)) {
        xspd = -xspd;
        image_xscale = -image_xscale;
    }
    if (--act_time <= 0) anim_switch(*this, S::sword);
}

void o_enemy18::squat_start() {
    mask_index = spr_mask_large_low;
    open_blade(squat_blade);
}

void o_enemy18::squat_wrap() {
    mask_index = spr_mask_large;
    anim_switch(*this, n == 5 ? S::jump2 : S::jump);
}

void o_enemy18::jump_start() {
    xspd = image_xscale * choose<double>({2, 3, 4});
    yspd = jump_spd;
    open_blade(jump_blade);
}

// Straight up: the high jump and its air slash have no horizontal motion.
void o_enemy18::jump2_start() {
    yspd = high_jump_spd;
    open_blade(high_blade);
}

// Every airborne step of "jump", "jump2" and "asword". The landing puts it
// exactly on its floor line, however far the fall would have carried it.
void o_enemy18::air_logic() {
    yspd = std::min(yspd + grav, max_fall);
    if (gt(yspd, 0) && ge(y + yspd, land_y)) {
        y = land_y;
        mask_index = spr_mask_enemy18;
        anim_switch(*this, anim_is(*this, S::jump) ? S::sword : S::stand);
        return;
    }
    y += yspd;
    if (anim_is(*this, S::jump)) {
        // Turns back before a step that would leave its range.
        if (lt(x + xspd, min_x) || gt(x + xspd, max_x)) {
            xspd = -xspd;
            image_xscale = -image_xscale;
        }
        x += xspd;
    } else if (anim_is(*this, S::jump2)) {
        track_tag(*this);
        if (gt(yspd, -grav)) anim_switch(*this, S::asword);
    }
}

void o_enemy18::dump_vars(VarWriter& out) const {
    Boss::dump_vars(out);
    out("min_x", min_x)("max_x", max_x)("land_y", land_y)("lowhp", lowhp)("act_time", act_time);
}

}  // namespace tb
