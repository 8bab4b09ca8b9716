/*
 * Flies a boss through a state table: each state's logic moves it by writing x and y, while start
 * and wrap hooks set its speed, collision mask and whether it can be hit. The flight bounds are
 * fixed at creation from the camera and its starting height. The turn counter ties attacks to
 * movement: the end of a hover picks an attack by it and advances it, and the next re-entry reads
 * it to choose a height.
 */
#include "bosses/o_enemy07.h"
#include "core/animation.h"
#include "core/camera.h"
#include "core/common.h"
#include "core/main.h"
#include "player/effects.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy07)

void o_enemy07::on_create() {
    Parent::on_create();  // already in "ready"
    strong = 1;
    hp = for_players(24, 18);
    // Alone it staggers on the 4th counted hit, with two players on the 7th.
    maxhit = int(for_players(4, 3));
    redhp = 6;
    mask_index = spr_mask_enemy07;
    min_y = cam_y() + ceiling;
    // The enemy base has already lifted it a pixel onto the floor it stands on,
    // so the dive ends on that floor.
    max_y = y;
    mid_y = min_y + bomb_drop;
    min_x = cam_x() - turn_margin;
    max_x = cam_x() + view_w + turn_margin;
}

// Times are running totals: the second image of "ready" ends at step 46, so it lasts 8. "up2",
// "fly" and "rush2" name no next state; their logic ends them at a flight bound, unless a stagger
// or death cuts in.
const StateTable* o_enemy07::state_table() const {
    // clang-format off
    static const States<o_enemy07, S> table{
        {.id = S::ready, .name = "ready", .event = 2, .image = {0, 0, 0, 0, 0, 0},
         .time = Ticks{38, 46, 54, 62, 70, 78}, .update = &o_enemy07::ready_update, .wrap = &o_enemy07::ready_wrap},
        {.id = S::up, .name = "up", .event = 3, .image = {6}, .time = Ticks{8}, .logic = &o_enemy07::rise_logic,
         .then = S::up2},
        {.id = S::up2, .name = "up2", .event = 3, .image = {1}, .logic = &o_enemy07::rise_logic},
        {.id = S::fly, .name = "fly", .event = 3, .image = {1}, .logic = &o_enemy07::cross_logic,
         .start = &o_enemy07::fly_start},
        {.id = S::hide, .name = "hide", .event = 3, .image = {0}, .time = Ticks{10}, .wrap = &o_enemy07::hide_wrap,
         .then = S::fly2},
        {.id = S::fly2, .name = "fly2", .event = 3, .image = {5}, .time = Ticks{25}, .logic = &o_enemy07::glide_logic,
         .then = S::float_},
        {.id = S::float_, .name = "float", .event = 3, .image = {5}, .time = Ticks{30}, .wrap = &o_enemy07::float_wrap},
        {.id = S::float2, .name = "float2", .event = 3, .image = {5}, .time = Ticks{20},
         .wrap = &o_enemy07::float2_wrap, .then = S::fly},
        {.id = S::shot, .name = "shot", .event = 3, .image = {2, 3, 4}, .time = Ticks{10, 20, 40},
         .update = &o_enemy07::shot_update, .then = S::float2},
        {.id = S::rush, .name = "rush", .event = 3, .image = {7}, .time = Ticks{8}, .logic = &o_enemy07::dive_logic,
         .start = &o_enemy07::rush_start, .then = S::rush2},
        {.id = S::rush2, .name = "rush2", .event = 3, .image = {8}, .time = Ticks{8}, .logic = &o_enemy07::dive_logic},
        {.id = S::fly3, .name = "fly3", .event = 3, .image = {6}, .time = Ticks{40}, .logic = &o_enemy07::cross_logic,
         .start = &o_enemy07::fly3_start, .wrap = &o_enemy07::fly3_wrap},
        {.id = S::hurt, .name = "hurt", .event = 3, .image = {9}, .time = Ticks{20}, .logic = &o_enemy07::slide_logic,
         .start = &o_enemy07::hurt_start, .wrap = &o_enemy07::hurt_wrap, .then = S::up},
        die_row<o_enemy07>(S::die, 0, 3),
    };
    // clang-format on
    return &table;
}

// ---- flight ----

void o_enemy07::rise_logic() {
    y -= rise_spd;
    x += xspd;
    if (le(y, min_y)) {
        y = min_y;
        anim_switch(*this, S::fly);
    }
}

void o_enemy07::cross_logic() {
    x += xspd;
    if (le(x, min_x) || ge(x, max_x)) {
        // It cannot be hit while hidden beyond the view; hide_wrap clears this.
        miss = 1;
        anim_switch(*this, S::hide);
    }
}

void o_enemy07::glide_logic() { x += glide_spd * image_xscale; }

void o_enemy07::dive_logic() {
    x += lengthdir_x(rush_spd, rdir);
    y += lengthdir_y(rush_spd, rdir);
    if (ge(y, max_y)) {
        // rush_start put on the dive's mask, so the usual one returns before the rise.
        mask_index = spr_mask_enemy07;
        xspd = dive_rise * image_xscale;
        anim_switch(*this, S::up);
    }
}

void o_enemy07::slide_logic() {
    // Starting at 6 and losing 0.3 a step, the slide covers about 57 pixels in the 20 steps of
    // "hurt" and has all but stopped when "up" begins, so the rise after a stagger is nearly
    // vertical.
    xspd -= sign(xspd) * slide_drag;
    x += xspd;
}

// ---- intro, crossings and re-entry ----

void o_enemy07::ready_update(int) {
    play_sound(snd_boom, 2);
    create<o_eft05>(x + image_xscale, y - 30)->image_xscale = image_xscale;
}

void o_enemy07::ready_wrap() {
    miss = 0;
    xspd = intro_rise * image_xscale;
    play_sound(snd_burst, 2);
    anim_switch(*this, S::up);
    boss_report(BossReport::fight_starts);
}

void o_enemy07::fly_start() { xspd = cross_spd * image_xscale; }

void o_enemy07::hide_wrap() {
    miss = 0;
    // On turns 0 and 1 it is already at min_y, so only 2 and 3 set a height below.
    x = choose({min_x, max_x});
    view_dir(*this);
    if (turn == 2) y = mid_y;       // the bombing pass comes next
    else if (turn == 3) y = min_y;  // back up after it
}

// ---- stagger ----

void o_enemy07::to_hurt(double dir) {
    hit += 1;
    // Hits short of maxhit leave its state and motion alone, and the count carries over between
    // states until hurt_start clears it.
    if (hit < maxhit) return;
    image_xscale = -dir;  // faces the attacker
    anim_switch(*this, S::hurt);
}

void o_enemy07::hurt_start() {
    hit = 0;
    miss = 1;
    // The stagger may have interrupted a dive, whose mask would otherwise stay on.
    mask_index = spr_mask_enemy07;
    xspd = -image_xscale * slide_spd;
}

void o_enemy07::hurt_wrap() { miss = 0; }

void o_enemy07::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("maxhit", maxhit)("rush_spd", rush_spd)("hit", hit)("min_y", min_y)("max_y", max_y)("mid_y", mid_y)(
        "min_x", min_x)("max_x", max_x)("tx", tx)("rdir", rdir)("turn", turn);
}

}  // namespace tb
