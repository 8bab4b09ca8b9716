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
    Boss::on_create();   // already in "wait"
    y += 1;              // the enemy base's lift undone: it stands exactly where the room made it
    strong = 2;
    hp = for_players(40, 30);
    lowhp = for_players(20, 8);
    redhp = 10;
    ap = 2;
    miss = 0;            // it can be struck while it waits for the fight
    spd = spd_first;
    n = 0;
    ohp = hp;
    mask_index = spr_mask_enemy20;
}

const StateTable* o_enemy20::state_table() const {
    static const Ticks seven{6, 12, 18, 24, 30, 36, 42};
    static const States<o_enemy20, S> table{
        {S::wait, "wait", {0}},
        {S::move, "move", {0}, none, &o_enemy20::move_logic, &o_enemy20::move_start},
        {S::shot, "shot", {1, 2, 3, 4, 3, 2, 1}, seven, &o_enemy20::travel_logic, nullptr, &o_enemy20::shot_update},
        {S::change, "change", {0, 5, 6, 7, 8, 9, 10, 11, 12, 13}, Ticks{4, 8, 12, 16, 20, 24, 28, 32, 36, 40},
         &o_enemy20::travel_logic, nullptr, &o_enemy20::change_update},
        {S::move2, "move2", {0}, none, &o_enemy20::move_logic, &o_enemy20::move_start},
        {S::shot2, "shot2", {14, 15, 16, 17, 16, 15, 14}, seven, &o_enemy20::travel_logic, nullptr,
         &o_enemy20::shot2_update},
        die_row<o_enemy20>(S::die, 0),
    };
    return &table;
}

void o_enemy20::work() { anim_switch(*this, S::move); }

// ---- the circuit ----

void o_enemy20::travel() {
    if (pos.empty()) return;   // no circuit given: it stands where it is
    if (n < 0 || n >= int(pos.size())) n = 0;
    const Waypoint& leg = pos[size_t(n)];
    double& at = leg.axis == Axis::x ? x : y;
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
    if (entry == 3) {
        create<o_straight_shot>(x + pair_dx, y, obj::o_blt_e37)->aim(1);
        create<o_straight_shot>(x - pair_dx, y, obj::o_blt_e37)->aim(-1);
    } else if (entry == 0) {
        anim_switch(*this, low() ? S::change : S::move);
    }
}

void o_enemy20::change_update(int entry) {
    if (entry != 0) return;
    spd = spd_second;
    anim_switch(*this, S::move2);
}

void o_enemy20::shot2_update(int entry) {
    if (entry == 3) create<o_blt_e38>(x, y - orb_dy);
    else if (entry == 0) anim_switch(*this, S::move2);
}

// Only the blow that takes it across lowhp while it walks in its first form
// changes it; a crossing in any other state is taken up by the end of its next shot.
void o_enemy20::to_hurt(double) {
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
    for (const Waypoint& w : pos) legs.push_back({w.axis == Axis::x ? 0.0 : 1.0, w.to});
    out("lowhp", lowhp)("ohp", ohp)("spd", spd)("act_time", act_time)("pos", legs);
}

}  // namespace tb
