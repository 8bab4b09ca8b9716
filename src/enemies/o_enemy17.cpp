/*
 * Patrols a floor and stops at intervals to fire a fan of three shots. Walking direction (xd) and
 * facing (image_xscale) are kept apart: xd starts from the facing and flips at ledges and walls,
 * while nothing here changes the facing, so it may walk backwards and still shoot to the same
 * side.
 */
#include "enemies/o_enemy17.h"
#include "core/common.h"
#include "core/main.h"
#include "enemies/o_straight_shot.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy17)

const StateTable* o_enemy17::state_table() const {
    // clang-format off
    static const States<o_enemy17, S> table{
        {.id = S::wait, .name = "wait", .event = 2, .image = {0}, .logic = &o_enemy17::wait_logic},
        {.id = S::walk, .name = "walk", .event = 2, .image = {0, 1}, .time = Ticks{8, 16},
         .logic = &o_enemy17::walk_logic, .start = &o_enemy17::walk_start},
        {.id = S::shot, .name = "shot", .event = 3, .image = {2, 3}, .time = Ticks{8, 16},
         .start = &o_enemy17::shot_start, .then = S::walk},
    };
    // clang-format on
    return &table;
}

void o_enemy17::on_create() {
    Parent::on_create();
    set_mask(*this, spr_mask_walking_gunner, 14, 31);
    hp = 8;
    strong = 2;
}

void o_enemy17::come_in() {
    xd = image_xscale < 0 ? -1 : 1;
    anim_switch(*this, S::walk);
}

// Reloaded on each return to the walk, because the countdown has run out by the time a volley
// starts.
void o_enemy17::walk_start() { act_time = walk_tm; }

void o_enemy17::walk_logic() {
    // Tested before the speed is set, so at a ledge it steps back at once.
    if (!pos_land(*this, xd)) xd = -xd;
    xspd = xd * walk_spd;
    if (move_x(*this)) xd = -xd;
    if (--act_time <= 0) anim_switch(*this, S::shot);
}

// 12, 30 and 48 degrees below the level on the facing side.
void o_enemy17::shot_start() {
    // Out of view only the shots and sound are dropped; the pose still plays its 16 steps before
    // walking on.
    if (!in_view(*this)) return;
    play_sound(snd_boom, 2);
    // Both terms carry image_xscale so the fan mirrors: 348, 330 and 312 to the right, 192, 210
    // and 228 to the left.
    for (int i = 0; i < 3; ++i)
        create<o_straight_shot>(x + 17 * image_xscale, y - 19, obj::o_blt_e29)
            ->aim(image_xscale, 270 + 78 * image_xscale - 18 * i * image_xscale);
}

void o_enemy17::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("walk_tm", walk_tm)("walk_spd", walk_spd)("xd", xd)("act_time", act_time);
}

}  // namespace tb
