/*
 * Alternates between idle, which tests for a hero each step, and open, which plays one full
 * 80-step cycle and returns to idle. Range matters only at the moment of opening: a hero who walks
 * away afterwards does not stop the release. The variant row read in on_create sets both the
 * trigger distance and the walker dropped.
 */
#include "enemies/o_enemy10.h"
#include <cmath>
#include "core/common.h"
#include "core/main.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_enemy10)

// clang-format off
const Variants<o_enemy10::Variant> o_enemy10::variants{
    {obj::o_enemy10, {64, obj::o_enemy11}},
    {obj::o_enemy10a, {72, obj::o_enemy11a}},
    {obj::o_enemy10b, {72, obj::o_enemy11b}},
};
// clang-format on

const StateTable* o_enemy10::state_table() const {
    // Open 10, release at 10, closing 10, then shut for 50 before the next test.
    // clang-format off
    static const States<o_enemy10, S> table{
        {.id = S::wait, .name = "wait", .event = 2, .image = {0}, .logic = &o_enemy10::wait_logic},
        {.id = S::idle, .name = "idle", .event = 2, .image = {0}, .logic = &o_enemy10::idle_logic},
        {.id = S::open, .name = "open", .event = 2, .image = {1, 2, 1, 0}, .time = Ticks{10, 20, 30, 80},
         .update = &o_enemy10::open_update, .then = S::idle},
    };
    // clang-format on
    return &table;
}

void o_enemy10::on_create() {
    Parent::on_create();
    depth = 5;  // in front of the walkers it drops
    hp = 16;
    const Variant& v = variants.of(*this);
    dis = v.dis;
    sub = v.sub;
}

void o_enemy10::come_in() { anim_switch(*this, S::idle); }

bool o_enemy10::hero_in_range() const {
    // Any one hero in range is enough, and the edge counts: with dis 64 and the hatch at x 200, a
    // hero at 264 opens it.
    return first_hero([&](const Instance& h) { return le(std::abs(h.x - x), dis); }) != nullptr;
}

void o_enemy10::idle_logic() {
    if (in_view(*this, 8) && hero_in_range()) anim_switch(*this, S::open);
}

void o_enemy10::open_update(int entry) {
    // Entry 1 comes once per cycle, 10 steps after opening. The view margin is wider than the 8
    // used for opening, so a hatch at the edge still releases if the view scrolls slightly
    // meanwhile. Beyond it the cycle plays out empty.
    if (entry == 1 && in_view(*this, 24)) create(x, y + release_dy, sub);
}

void o_enemy10::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("dis", dis)("sub", sub);
}

}  // namespace tb
