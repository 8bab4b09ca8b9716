/*
 * Waits for a hero on its own level, warms up, then runs towards that side and blows up. The
 * direction is fixed in idle_logic and not updated during the run, and no state leads back to an
 * earlier one, so each enemy makes a single run.
 */
#include "enemies/o_enemy04.h"
#include <cmath>
#include "core/common.h"
#include "core/main.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy04)

const StateTable* o_enemy04::state_table() const {
    // clang-format off
    static const States<o_enemy04, S> table{
        {.id = S::wait, .name = "wait", .event = 2, .image = {0}, .logic = &o_enemy04::wait_logic},
        {.id = S::idle, .name = "idle", .event = 2, .image = {0, 1}, .time = Ticks{6, 12},
         .logic = &o_enemy04::idle_logic},
        {.id = S::active, .name = "active", .event = 2, .image = {1, 2, 3, 4}, .time = Ticks{2, 4, 6, 8},
         .wrap = &o_enemy04::active_wrap},
        {.id = S::move, .name = "move", .event = 2, .image = {1, 2, 3, 4}, .time = Ticks{2, 4, 6, 8},
         .logic = &o_enemy04::move_logic, .start = &o_enemy04::move_start},
    };
    // clang-format on
    return &table;
}

void o_enemy04::on_create() {
    Parent::on_create();
    set_mask(*this, sprite_index, 7, 6);
}

void o_enemy04::come_in() {
    // come_in runs after appear has cleared miss, so this setting stays and take_blow refuses
    // every blow.
    miss = 1;  // seen, but never struck: only its blast counts
    anim_switch(*this, S::idle);
}

void o_enemy04::idle_logic() {
    const Instance* h = first_hero([&](const Instance& h) { return lt(std::abs(h.x - x), reach) && eq(h.y, y); });
    if (!h) return;
    xdir = gt(h->x, x) ? 1 : -1;
    anim_switch(*this, S::active);
}

void o_enemy04::active_wrap() {
    if (++n >= 2) anim_switch_keep(*this, S::move);
}

void o_enemy04::move_start() { act_time = 20; }

void o_enemy04::move_logic() {
    // Counting from 20, the 20th call ends the run, so it moves at most 19 times. Missing floor
    // ahead ends it too, so it blows up at a ledge instead of leaving it.
    if (--act_time <= 0 || !pos_land(*this, xdir)) {
        blow_up();
        return;
    }
    xspd = move_spd * xdir;
    if (move_x(*this) || place_meeting(*this, x, y, obj::o_player)) blow_up();
}

void o_enemy04::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("move_spd", move_spd)("xdir", xdir)("act_time", act_time);
}

}  // namespace tb
