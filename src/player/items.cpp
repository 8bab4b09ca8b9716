/*
 * Runs a pickup's life from its hop to its reward. on_create sets the upward speed and alarm 0,
 * on_step applies gravity until move_y reports a landing, and on_alarm takes the item from lying
 * still to blinking to destruction. A hero's touch ends it early: on_collision checks the player
 * number, calls the virtual get and destroys the item. The subclasses replace just get, which
 * writes the player's counters in the shared globals.
 */
#include "player/items.h"

#include <algorithm>
#include <string>
#include "core/common.h"
#include "core/globals.h"
#include "core/main.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_item_b, "o_player")
TB_REGISTER_OBJECT(o_item_hp)
TB_REGISTER_OBJECT(o_item_ammo)

namespace {

constexpr double max_hp = 8;
constexpr double max_ammo = 50;
constexpr double ammo_pack = 8;
constexpr double max_lv = 2;
constexpr double gauge_points = 5;  // the fifth point of the gauge is a reward of its own

void add_ammo(GameGlobals& g, int n) { g.ammo[n] = std::min(g.ammo[n] + ammo_pack, max_ammo); }

}  // namespace

void o_item_b::on_create() {
    depth = 8;
    // Gravity adds 0.2 before each move, so the rise is spent after about ten steps.
    yspd = -2;
    grav = 0.2;
    set_mask(*this, sprite_index, 4, 7);
    step = 0;
    alarm[0] = still_steps;
    air = 1;
}

void o_item_b::on_step() {
    if (air == 1) {
        yspd = std::min(yspd + grav, max_fall);
        if (move_y(*this)) air = 0;
    } else if (!on_land(*this)) {
        air = 1;  // the platform under it has gone
    }
}

void o_item_b::on_alarm(int index) {
    if (index != 0) return;
    if (step == 0) {
        step = 1;
        alarm[0] = blink_steps;
    } else {
        world().destroy(*this);
    }
}

void o_item_b::on_collision(Instance& other, int) {
    auto* hero = dynamic_cast<const Actor*>(&other);
    if (!hero) fatal(world().objects().name(object_index) + ": touched by a hero without a player number");
    // get uses n as an index into the per-player arrays, so nothing but 0 and 1 may pass.
    if (hero->n < 0 || hero->n > 1)
        fatal(world().objects().name(object_index) + ": collected for player " + std::to_string(hero->n));
    play_sound(snd_confirm, 2);
    get(hero->n);
    world().destroy(*this);  // the runner asks a destroyed item nothing more: one reward
}

void o_item_b::on_draw() {
    if (step == 0 || less_time(4, 2)) draw_self();
}

void o_item_b::get(int n) {
    GameGlobals& g = globals();
    g.ex[n] += 1;
    // Points 1 to 4 just count. The fifth empties the gauge, clears endu and pays one thing: a
    // level while below 2, else one hp while below 8, else ammo, where 45 becomes 50 and not 53.
    if (!gt(g.ex[n], gauge_points - 1)) return;
    g.ex[n] = 0;
    g.endu[n] = 0;
    if (lt(g.lv[n], max_lv)) g.lv[n] += 1;
    else if (lt(g.hp[n], max_hp)) g.hp[n] += 1;
    else add_ammo(g, n);
}

void o_item_hp::get(int n) {
    GameGlobals& g = globals();
    g.hp[n] = std::min(g.hp[n] + 1, max_hp);
}

void o_item_ammo::get(int n) { add_ammo(globals(), n); }

void o_item_b::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("grav", grav)("step", step)("air", air);
}

}  // namespace tb
