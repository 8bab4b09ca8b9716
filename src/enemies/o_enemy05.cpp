/*
 * Runs a flying enemy through a loop of fly, idle, down, shot and up, which come_in enters at fly.
 * The target in tag steers the approach and the hover; from the dive on, nothing here turns the
 * enemy, so the dive, volley and climb keep the facing it had when the hover ended. act_time is
 * shared: idle_start and shot_start each reload it for their own countdown. Both ends of the dive
 * derive from ystart, so repeated loops do not drift in height.
 */
#include "enemies/o_enemy05.h"
#include <cmath>
#include "core/common.h"
#include "core/main.h"
#include "enemies/o_straight_shot.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy05)

const StateTable* o_enemy05::state_table() const {
    // Each moving state shows its frame twice: anim_index runs the overlays' 8-step cycle.
    // clang-format off
    static const States<o_enemy05, S> table{
        {.id = S::wait, .name = "wait", .event = 3, .image = {0}, .logic = &o_enemy05::wait_logic},
        {.id = S::idle, .name = "idle", .event = 3, .image = {0, 0}, .time = Ticks{4, 8},
         .logic = &o_enemy05::idle_logic, .start = &o_enemy05::idle_start},
        {.id = S::fly, .name = "fly", .event = 3, .image = {0, 0}, .time = Ticks{4, 8}, .logic = &o_enemy05::fly_logic,
         .start = &o_enemy05::fly_start},
        {.id = S::down, .name = "down", .event = 3, .image = {1, 1}, .time = Ticks{4, 8},
         .logic = &o_enemy05::down_logic},
        {.id = S::shot, .name = "shot", .event = 3, .image = {2, 2}, .time = Ticks{4, 8},
         .logic = &o_enemy05::shot_logic, .start = &o_enemy05::shot_start},
        {.id = S::up, .name = "up", .event = 3, .image = {0, 0}, .time = Ticks{4, 8}, .logic = &o_enemy05::up_logic},
    };
    // clang-format on
    return &table;
}

void o_enemy05::on_create() {
    Parent::on_create();
    hp = 3;
    mask_index = spr_mask_diver;
    max_x = ystart + dive_depth;
}

void o_enemy05::come_in() { anim_switch(*this, S::fly); }

void o_enemy05::idle_start() {
    act_time = 40;
    face_nearest(*this);
}

void o_enemy05::fly_start() { face_nearest(*this); }

void o_enemy05::shot_start() {
    shots = 0;
    act_time = 5;
}

void o_enemy05::fly_logic() {
    if (!check_tag(*this)) return;
    face_tag(*this);
    x += fly_spd * image_xscale;
    if (Instance* t = world().get(tag); t && le(std::abs(t->x - x), 16)) anim_switch(*this, S::idle);
}

void o_enemy05::idle_logic() {
    track_tag(*this);
    if (--act_time <= 0) anim_switch_keep(*this, S::down);
}

void o_enemy05::down_logic() {
    // Back, away from the hero it faces, and down.
    x -= 3 * image_xscale;
    // 56 px at 2 px a step takes 28 steps, which also carries it 84 px back. The depth ends the
    // dive, so changing dive_depth or this speed changes the retreat as well.
    y += 2;
    if (y >= max_x) {
        y = max_x;
        anim_switch_keep(*this, S::shot);
    }
}

void o_enemy05::shot_logic() {
    // The first expiry comes on the 5th run, the next ones 12 runs apart: shots on 5, 17 and 29.
    // The expiry on 41 makes shots 4 and only starts the climb, so the last shot gets the same
    // pause as the others.
    if (--act_time > 0) return;
    act_time = 12;
    ++shots;
    if (shots > 3) {
        anim_switch(*this, S::up);
        return;
    }
    // Out of view the shot is skipped but still counts.
    if (!in_view(*this, 22)) return;
    play_sound(snd_enemy_shot, 2);
    // The angle mirrors with the facing: 340 to the right and 200 to the left, both 20 degrees
    // below the level.
    create<o_straight_shot>(x + 22 * image_xscale, y - 17, obj::o_blt_e03)->aim(image_xscale, 270 + 70 * image_xscale);
}

void o_enemy05::up_logic() {
    y -= 3;
    if (y <= ystart) {
        // The climb of 56 px takes 19 steps of 3 px, which overshoots by 1; setting y to ystart
        // takes that off.
        y = ystart;
        anim_switch(*this, S::fly);
    }
}

void o_enemy05::draw_me() {
    // gx shifts the body alone, in the shooting frame, while gy goes to body and fans alike so
    // that they bob together.
    const double gx = eq(image_index, 2) ? 6 : 0;
    const double gy = anim_is(*this, S::idle, S::fly, S::shot) && anim_index == 1 ? -1 : 0;
    const double s = image_xscale, oy = y - 23 + gy;
    // The fans first: the body covers them.
    if (eq(image_index, 0)) {
        draw_spr(*this, spr_diver_overlay, anim_index, x - 15 * s, oy);
        draw_spr(*this, spr_diver_overlay, anim_index, x + 15 * s, oy);
    } else if (eq(image_index, 1)) {
        draw_spr(*this, spr_diver_overlay_tilted, anim_index, x - 15 * s, oy);
    } else if (eq(image_index, 2)) {
        draw_spr(*this, spr_diver_overlay_tilted, anim_index, x - 9 * s, oy);
    }
    draw_spr(*this, sprite_index, image_index, x + gx * s, y + gy);
}

void o_enemy05::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("act_time", act_time)("shots", shots)("max_x", max_x);
}

}  // namespace tb
