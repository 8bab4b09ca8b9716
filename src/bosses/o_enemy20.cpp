/*
 * The state table drives everything: `work` leaves "wait", `move_logic` counts down to a shot, and
 * the shot leads back to walking. The states between "wait" and "die" all run `travel`, so the
 * walk along `pos` carries on unbroken through shots and the change. The change is entered from
 * `to_hurt` or from the end of a first-form shot, and the second form's two states lead only to
 * each other until death.
 */
#include "bosses/o_enemy20.h"
#include <algorithm>
#include "core/animation.h"
#include "core/common.h"
#include "enemies/o_blt_e38.h"
#include "enemies/o_straight_shot.h"
#include "platform/builtins.h"
#include "platform/draw.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy20)

void o_enemy20::on_create() {
    Boss::on_create();  // already in "wait"
    strong = 2;
    hp = for_players(40, 30);
    lowhp = for_players(20, 8);
    redhp = 10;
    ap = 2;
    miss = 0;  // it can be struck while it waits for the fight
    // Must follow the setting of hp: `to_hurt` compares against this on the very first blow.
    ohp = hp;
    mask_index = spr_mask_enemy20;
}

const StateTable* o_enemy20::state_table() const {
    // Ticks are running totals, so each of the seven frames lasts 6 steps and a shot 42.
    static const Ticks seven{6, 12, 18, 24, 30, 36, 42};
    // clang-format off
    static const States<o_enemy20, S> table{
        {.id = S::wait, .name = "wait", .event = 3, .image = {0}},
        {.id = S::move, .name = "move", .event = 3, .image = {0}, .logic = &o_enemy20::move_logic,
         .start = &o_enemy20::move_start},
        {.id = S::shot, .name = "shot", .event = 3, .image = {1, 2, 3, 4, 3, 2, 1}, .time = seven,
         .logic = &o_enemy20::travel_logic, .update = &o_enemy20::shot_update, .wrap = &o_enemy20::shot_wrap},
        {.id = S::change, .name = "change", .event = 3, .image = {0, 5, 6, 7, 8, 9, 10, 11, 12, 13},
         .time = Ticks{4, 8, 12, 16, 20, 24, 28, 32, 36, 40}, .logic = &o_enemy20::travel_logic,
         .wrap = &o_enemy20::change_wrap, .then = S::move2},
        {.id = S::move2, .name = "move2", .event = 3, .image = {0}, .logic = &o_enemy20::move_logic,
         .start = &o_enemy20::move_start},
        {.id = S::shot2, .name = "shot2", .event = 3, .image = {14, 15, 16, 17, 16, 15, 14}, .time = seven,
         .logic = &o_enemy20::travel_logic, .update = &o_enemy20::shot2_update, .then = S::move2},
        die_row<o_enemy20>(S::die, 0, 2),
    };
    // clang-format on
    return &table;
}

void o_enemy20::work() { anim_switch(*this, S::move); }

// ---- the circuit ----

void o_enemy20::travel() {
    if (pos.empty()) return;  // no circuit given: it stands where it is
    // An index outside the circuit restarts at the first leg, keeping the access below in range.
    if (n < 0 || n >= int(pos.size())) n = 0;
    const Waypoint& leg = pos[size_t(n)];
    double& at = leg.axis == Axis::x ? x : y;
    // Clamped so a step can't overshoot: at 100 heading for 104 with spd 3 it goes to 103, then
    // 104, and the next leg starts a step later.
    at = lt(at, leg.to) ? std::min(at + spd, leg.to) : std::max(at - spd, leg.to);
    if (eq(at, leg.to)) n = (n + 1) % int(pos.size());
}

void o_enemy20::travel_logic() { travel(); }

void o_enemy20::move_logic() {
    travel();
    act_time -= 1;
    if (le(act_time, 0)) anim_switch(*this, anim_is(*this, S::move) ? S::shot : S::shot2);
}

void o_enemy20::move_start() { act_time = random_range(quiet_min, quiet_max); }

// ---- shots and the change ----

void o_enemy20::shot_update(int entry) {
    // Entries count from 0, so this is the middle frame, reached after 18 steps.
    if (entry != 3) return;
    create<o_straight_shot>(x + pair_dx, y, obj::o_blt_e37)->aim(1);
    create<o_straight_shot>(x - pair_dx, y, obj::o_blt_e37)->aim(-1);
}

void o_enemy20::shot_wrap() { anim_switch(*this, low() ? S::change : S::move); }

// Set only here, so the change itself is still walked at the first speed.
void o_enemy20::change_wrap() { spd = spd_second; }

void o_enemy20::shot2_update(int entry) {
    if (entry == 3) create<o_blt_e38>(x, y - orb_dy);
}

// Only the blow that takes it across lowhp while it walks in its first form
// changes it; a crossing in any other state is taken up by the end of its next shot.
void o_enemy20::to_hurt(double) {
    // Needs the old ohp, so it is tested before the update below: with lowhp 20, a blow from 21 to
    // 19 passes, one from 19 to 17 does not.
    if (low() && gt(ohp, lowhp) && anim_is(*this, S::move)) anim_switch(*this, S::change);
    ohp = hp;
}

// ---- drawing ----

void o_enemy20::draw_me() {
    draw_self();
    if (anim_is(*this, S::move2, S::shot2)) draw_sprite(spr_enemy20_form, num_time(16, 4), x, y);
}

void o_enemy20::dump_vars(VarWriter& out) const {
    Boss::dump_vars(out);
    std::vector<std::array<double, 2>> legs;
    // The axis is written as a number, 0 for x and 1 for y, beside its target.
    for (const Waypoint& w : pos) legs.push_back({w.axis == Axis::x ? 0.0 : 1.0, w.to});
    out("lowhp", lowhp)("ohp", ohp)("spd", spd)("act_time", act_time)("pos", legs);
}

}  // namespace tb
