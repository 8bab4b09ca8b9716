/*
 * Patrols a floor and strikes in a fixed chain: attack winds up for 20 steps, attack2 lunges for
 * 15, attack3 recovers for 20, then the walk resumes. Only walk_logic looks for a hero, so a chain
 * once begun runs on even if the hero leaves. The walk and the lunge share walk_on and differ only
 * in speed. The wraps of attack and attack2 open and close the blade's hitbox, so the two must
 * stay paired.
 */
#include "enemies/o_enemy08.h"
#include <cmath>
#include "core/common.h"
#include "core/main.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy08)

// clang-format off
const Variants<o_enemy08::Variant> o_enemy08::variants{
    {obj::o_enemy08, {4, 0.5, 2}},
    {obj::o_enemy08a, {4, 0.7, 1.6}},
    {obj::o_enemy08b, {8, 0.5, 2}},
};
// clang-format on

const StateTable* o_enemy08::state_table() const {
    // A one-frame state with a time ends when its update runs on the wrap.
    // clang-format off
    static const States<o_enemy08, S> table{
        {.id = S::wait, .name = "wait", .event = 2, .image = {0}, .logic = &o_enemy08::wait_logic},
        {.id = S::walk, .name = "walk", .event = 2, .image = {0, 1, 2, 3}, .time = Ticks{15, 30, 45, 60},
         .logic = &o_enemy08::walk_logic},
        {.id = S::attack, .name = "attack", .event = 2, .image = {4}, .time = Ticks{20},
         .wrap = &o_enemy08::attack_wrap, .then = S::attack2},
        {.id = S::attack2, .name = "attack2", .event = 2, .image = {5}, .time = Ticks{15},
         .logic = &o_enemy08::lunge_logic, .wrap = &o_enemy08::attack2_wrap, .then = S::attack3},
        {.id = S::attack3, .name = "attack3", .event = 2, .image = {6}, .time = Ticks{20}, .then = S::walk},
    };
    // clang-format on
    return &table;
}

void o_enemy08::on_create() {
    Parent::on_create();
    set_mask(*this, spr_mask_enemy, 6, 23);
    // The row for this object replaces the header's default speeds, so a change of speed belongs
    // in the variants table.
    const Variant& v = variants.of(*this);
    hp = v.hp;
    walk_spd = v.walk_spd;
    atk_spd = v.atk_spd;
}

void o_enemy08::come_in() {
    view_dir(*this);
    anim_switch(*this, S::walk);
}

int o_enemy08::hero_in_reach() const {
    int d = 0;
    world().with(obj::o_player, [&](Instance& h) {
        // The box is centred on the enemy and includes its edges: 32 px to either side, 16 up or
        // down. A hero at exactly the same x gives -1, never 0, so it still counts as found.
        if (le(std::abs(h.x - x), reach_x) && le(h.y, y + reach_y) && ge(h.y, y - reach_y)) d = gt(h.x, x) ? 1 : -1;
    });
    return d;
}

void o_enemy08::walk_logic() {
    if (const int d = hero_in_reach()) {
        // The turn has to come before the switch, since the wind-up has no logic to correct the
        // facing and the lunge follows it.
        image_xscale = d;
        anim_switch(*this, S::attack);
        return;
    }
    walk_on(walk_spd);
}

// At 2 px a step the 15-step lunge covers about 30 px, close to reach_x; the 1.6 of o_enemy08a
// gives about 24. As it goes through walk_on, a lunge also turns at a ledge or wall.
void o_enemy08::lunge_logic() { walk_on(atk_spd); }

void o_enemy08::walk_on(double spd) {
    // The ledge test first: at a ledge it walks back in the step it turns.
    if (!pos_land(*this, image_xscale)) image_xscale = -image_xscale;
    // Taken after the ledge test so that it uses the new facing: at a right-hand ledge with speed
    // 0.5 this gives -0.5. A turn at a wall, made after the move, shows only in the next step.
    xspd = spd * image_xscale;
    if (move_x(*this)) image_xscale = -image_xscale;
}

// Runs as the wind-up ends, so the blade is open during the lunge only.
void o_enemy08::attack_wrap() { act_hitbox(*this, 15, -18, spr_hitbox_enemy, 1, 0); }

void o_enemy08::attack2_wrap() { deact_hitbox(*this); }

void o_enemy08::draw_me() {
    // The walk bobs; the wind-up is drawn 8 px behind, drawing the blade back.
    double dx = 0, dy = 0;
    if (eq(image_index, 1) || eq(image_index, 3)) dy = -1;
    else if (eq(image_index, 4)) dx = -8;
    // Only the picture is shifted; x and y stay as they are, so collisions do not follow the bob
    // or the drawn-back pose.
    draw_spr(*this, sprite_index, image_index, x + dx * image_xscale, y + dy);
}

void o_enemy08::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("walk_spd", walk_spd)("atk_spd", atk_spd);
}

}  // namespace tb
