/*
 * Drives a fixed turret and its separate spear instance, linked by the id in bt. The turret's idle
 * cycle calls fire(), and from then on the spear moves itself by its own alarm through out, back
 * and rest. Its xstart is the slot that reach, return and shaft are all measured from.
 */
#include "enemies/o_enemy09.h"
#include <cmath>
#include "core/common.h"
#include "core/main.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy09)
TB_REGISTER_OBJECT(o_blt_e11)

const StateTable* o_enemy09::state_table() const {
    // Thrusts at 100, 140 and 210; the wrap at 220 only restarts the cycle.
    // clang-format off
    static const States<o_enemy09, S> table{
        {.id = S::wait, .name = "wait", .event = 2, .image = {0}, .logic = &o_enemy09::wait_logic},
        {.id = S::idle, .name = "idle", .event = 2, .image = {0, 0, 0, 0}, .time = Ticks{100, 140, 210, 220},
         .update = &o_enemy09::idle_update},
    };
    // clang-format on
    return &table;
}

void o_enemy09::on_create() {
    Parent::on_create();
    hp = 4;
    strong = 1;
}

void o_enemy09::come_in() {
    // Made here so that the spear already shows in its slot before the first thrust.
    spear();
    anim_switch(*this, S::idle);
}

o_blt_e11& o_enemy09::spear() {
    // A cleared spear, or none yet, fails this lookup, and a new one is placed and remembered in
    // bt.
    if (auto* s = instance_of<o_blt_e11>(bt)) return *s;
    auto* s = create<o_blt_e11>(x + 8 * image_xscale, y - 12);
    s->init(image_xscale);
    bt = s->id;
    return *s;
}

void o_enemy09::idle_update(int) {
    if (in_view(*this)) {
        play_sound(snd_spear, 2);
        spear().fire();
    }
}

void o_enemy09::to_die() {
    Parent::to_die();
    // The spear ignores leaving the view, so it would stay behind if it were not destroyed here.
    // The test covers one that is already gone.
    if (Instance* s = world().get(bt)) world().destroy(*s);
}

void o_enemy09::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("bt", bt);
}

void o_blt_e11::on_create() {
    Parent::on_create();
    step = Phase::rest;
}

void o_blt_e11::fire() {
    step = Phase::out;
    // Restarts the alarm for the next step, whatever is left of the count that keeps running at
    // rest. A thrust is 8 moves out and 8 back, the last on step 31, inside the shortest gap of 40
    // between thrusts.
    alarm[0] = 1;
}

void o_blt_e11::on_alarm(int index) {
    if (index != 0) return;
    if (step == Phase::out) {
        x += stride * image_xscale;
        if (ge(std::abs(x - xstart), reach)) step = Phase::back;
    } else if (step == Phase::back) {
        x -= stride * image_xscale;
        // Out and back use the same stride, so x lands on xstart again; a stride that differed by
        // direction could miss it and never rest.
        if (eq(x, xstart)) step = Phase::rest;
    }
    alarm[0] = 2;
}

// At rest x equals xstart and only the head is drawn. At 24 px out the shaft pieces sit at 0, 8
// and 16 and the head at 24.
void o_blt_e11::on_draw() {
    // The shaft every 8 px from the slot to the head, then the head.
    if (image_xscale > 0)
        for (double p = xstart; lt(p, x); p += stride) draw_spr(*this, sprite_index, 1, p, y);
    else
        for (double p = xstart; gt(p, x); p -= stride) draw_spr(*this, sprite_index, 1, p, y);
    draw_spr(*this, sprite_index, 0, x, y);
}

void o_blt_e11::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("step", int(step));
}

}  // namespace tb
