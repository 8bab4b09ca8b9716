/*
 * Runs a fixed core and the parts that keep it shut. Each part that dies removes itself and calls
 * sub_die on the core, and the last of these calls moves the core out of "wait". From then on the
 * core alternates between "shot", closed and firing a fan, and "idle", open to hits, with miss as
 * the switch between the two.
 */
#include "bosses/o_enemy14.h"
#include "core/animation.h"
#include "core/common.h"
#include "core/main.h"
#include "enemies/o_blt_e23.h"
#include "enemies/o_straight_shot.h"
#include "platform/builtins.h"
#include "platform/draw.h"
#include "player/effects.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy14)
TB_REGISTER_OBJECT(o_enemy13)
TB_REGISTER_OBJECT(o_enemy15)

// ---- the core ----

void o_enemy14::on_create() {
    Boss::on_create();  // shut in "wait", unhittable
    hp = for_players(32, 22);
    redhp = 8;
    strong = 2;
}

// "wait" has no time and no next state, so only sub_die gets the core out of it. The images of
// "idle" take 40 steps and repeat; idle_logic ends the state after 90, which makes a full cycle
// 170 steps.
const StateTable* o_enemy14::state_table() const {
    // clang-format off
    static const States<o_enemy14, S> table{
        {.id = S::wait, .name = "wait", .event = 2, .image = {0}},
        {.id = S::shot, .name = "shot", .event = 2, .image = {1, 2, 3, 3, 2, 1, 0, 4},
         .time = Ticks{8, 16, 40, 48, 56, 64, 72, 80}, .update = &o_enemy14::shot_update, .wrap = &o_enemy14::shot_wrap,
         .then = S::idle},
        {.id = S::idle, .name = "idle", .event = 2, .image = {5, 6, 7, 6, 5}, .time = Ticks{8, 16, 24, 32, 40},
         .logic = &o_enemy14::idle_logic, .start = &o_enemy14::idle_start},
        die_row<o_enemy14>(S::die, 0, 2),
    };
    // clang-format on
    return &table;
}

// Expects one call per part: sub goes 3, 2, 1, 0, and the call that reaches 0 starts the first
// fan.
void o_enemy14::sub_die() {
    sub -= 1;
    if (sub <= 0) anim_switch(*this, S::shot);
}

// Frame 3 begins on the 40th step: the fan; the wrap after 80: open.
void o_enemy14::shot_update(int entry) {
    if (entry != 3) return;
    play_sound(snd_boom, 2);
    const bool aimed = n == fans - 1;
    for (int k = -1; k <= 1; ++k) {
        // The shots leave at y - 10, y and y + 10 with directions 155, 180 and 205, so the upper
        // one climbs, the lower one sinks and the fan widens as it flies left.
        const double sx = x - muzzle_dx, sy = y + fan_dy * k, dir = 180 + fan_turn * k;
        if (aimed) create<o_blt_e23>(sx, sy)->init(dir);
        else create<o_straight_shot>(sx, sy, obj::o_blt_e22)->aim(0, dir);
    }
}

// Counted after the fan has left, so n runs 0, 1, 2, 0 and every third fan is the aimed kind.
void o_enemy14::shot_wrap() { n = (n + 1) % fans; }

void o_enemy14::idle_start() {
    miss = 0;
    act_time = open_time;
}

void o_enemy14::idle_logic() {
    act_time -= 1;
    if (le(act_time, 0)) {
        // Closed before the switch, so it cannot be hit during the next "shot".
        miss = 1;
        anim_switch(*this, S::shot);
    }
}

void o_enemy14::draw_me() {
    draw_self();
    draw_sprite(spr_enemy14_glow, num_time(8, 2), x, y);
}

void o_enemy14::dump_vars(VarWriter& out) const {
    Boss::dump_vars(out);
    out("sub", sub)("act_time", act_time);
}

// ---- the parts ----

void CorePart::on_create() {
    Parent::on_create();
    visible = true;
    miss = 0;
    drop = 0;
}

// A part has no "die" state: it goes at once, and the core hears of it in the same call. Without a
// core, nothing more happens.
void CorePart::to_die() {
    create<o_eft04>(x, y);
    world().destroy(*this);
    with_each<o_enemy14>([](o_enemy14& core) { core.sub_die(); });
}

void o_enemy13::on_create() {
    CorePart::on_create();
    hp = Boss::for_players(12, 6);
    strong = 1;
}

const StateTable* o_enemy13::state_table() const {
    // clang-format off
    static const States<o_enemy13, S> table{
        {.id = S::idle, .name = "idle", .event = 2, .image = {0, 1, 2, 1}, .time = Ticks{8, 16, 24, 32}},
    };
    // clang-format on
    return &table;
}

void o_enemy13::draw_me() {
    draw_self();
    draw_sprite(spr_enemy13_glow, num_time(8, 2), x, y);
}

void o_enemy15::on_create() {
    CorePart::on_create();
    hp = Boss::for_players(8, 4);
    strong = 2;
}

// One round is 60 steps of "idle" and 70 of "shot". A gun set going in "idle" therefore fires 60
// steps after one set going in "shot" at the same time, and they keep that offset.
const StateTable* o_enemy15::state_table() const {
    // clang-format off
    static const States<o_enemy15, S> table{
        {.id = S::wait, .name = "wait", .event = 2, .image = {0}},
        {.id = S::idle, .name = "idle", .event = 2, .image = {0}, .time = Ticks{60}, .then = S::shot},
        {.id = S::shot, .name = "shot", .event = 2, .image = {1, 0}, .time = Ticks{10, 70},
         .start = &o_enemy15::shot_start, .then = S::idle},
    };
    // clang-format on
    return &table;
}

void o_enemy15::work(S state) { anim_switch(*this, state); }

void o_enemy15::shot_start() {
    play_sound(snd_enemy_shot, 2);
    create<o_straight_shot>(x - muzzle_dx, y, obj::o_blt_e21);
}

}  // namespace tb
