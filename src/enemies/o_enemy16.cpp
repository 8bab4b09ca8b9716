/*
 * Alternates between a timed stand and a leap, each start method setting the collision mask for
 * its own state. The stand follows the target's side; the leap fixes its direction and speed at
 * take-off and ends on landing or below the room. Vertical movement has two modes, free while
 * rising and checked against the ground while falling.
 */
#include "enemies/o_enemy16.h"
#include <algorithm>
#include "core/common.h"
#include "core/main.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy16)

const StateTable* o_enemy16::state_table() const {
    // clang-format off
    static const States<o_enemy16, S> table{
        {.id = S::wait, .name = "wait", .event = 2, .image = {0}, .logic = &o_enemy16::wait_logic},
        {.id = S::idle, .name = "idle", .event = 2, .image = {0, 1}, .time = Ticks{8, 16},
         .logic = &o_enemy16::idle_logic, .start = &o_enemy16::idle_start},
        {.id = S::jump, .name = "jump", .event = 3, .image = {2}, .logic = &o_enemy16::jump_logic,
         .start = &o_enemy16::jump_start},
    };
    // clang-format on
    return &table;
}

void o_enemy16::on_create() {
    Parent::on_create();
    set_mask(*this, spr_mask_hopper, 10, 15);
    hp = 5;
    strong = 1;
    grav = 0.5;
}

void o_enemy16::come_in() { anim_switch(*this, S::idle); }

void o_enemy16::idle_start() {
    mask_index = spr_mask_hopper;
    face_nearest(*this);
    act_time = idle_tm;
}

void o_enemy16::idle_logic() {
    track_tag(*this);
    if (--act_time <= 0) anim_switch(*this, S::jump);
}

void o_enemy16::jump_start() {
    mask_index = spr_mask_hopper_jump;
    // The speed is drawn once per leap, so leaps from the same spot can differ in length.
    xspd = image_xscale * choose({1, 2, 3});
    yspd = jump_spd;
}

void o_enemy16::jump_logic() {
    // Gravity is added before the move, so a take-off of -8 rises 7.5, 7 and so on down to 0.5, 60
    // px in all. The cap then holds the fall to 6 px a step.
    yspd = std::min(yspd + grav, fall_max);
    if (le(yspd, 0)) {
        y += yspd;  // rising ignores ceilings
    } else if (move_y(*this)) {
        anim_switch(*this, S::idle);
        // Leaves at once so that the landing step adds no sideways movement and skips the test for
        // the room's bottom.
        return;
    }
    // Inside a wall (rising through it) it drifts on freely; outside, walls stop it.
    if (coll_rect(*this, x - hw, y - hh, x + hw - 1, y, obj::o_wall)) x += xspd;
    else move_x(*this);
    if (gt(y, room_height() + below_room)) world().destroy(*this);
}

void o_enemy16::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("jump_spd", jump_spd)("act_time", act_time);
}

}  // namespace tb
