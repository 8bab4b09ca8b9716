// A gameplay room for the stage controller: the real o_stage, o_input and
// o_game, a section object whose create handler the test gives, and stand-in
// heroes under the heroes' names and numbers that keep the place the test puts
// them at. Rooms are large enough that the bounds stay out of the way unless a
// test sets them.
#pragma once
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include "controllers/o_input.h"
#include "controllers/o_stage.h"
#include "controllers_fixture.h"
#include "core/animation.h"
#include "core/common.h"
#include "core/globals.h"
#include "tb/asset_ids.h"

// A namespace of its own: other test folders have fixtures of the same names.
namespace tb::test::inline controller_stage {

// A hero as the stage controller places and follows it: the states a section
// starts it in, and the return state of the re-join.
struct StandInHero : Actor {
    enum class S { stand, appear, fall, back };
    const StateTable* state_table() const override {
        // clang-format off
        static const States<StandInHero, S> table{
            {.id = S::stand, .name = "stand", .image = {0}},
            {.id = S::appear, .name = "appear", .image = {0}},
            {.id = S::fall, .name = "fall", .image = {0}},
            {.id = S::back, .name = "back", .image = {0}},
        };
        // clang-format on
        return &table;
    }
    void on_create() override { anim_init(*this, *state_table()); }
};

// A section object: the stage controller's Create, then whatever the test
// asks; and a Step of the test's, as a section's or a boss's.
struct TestSection : o_stage {
    static inline std::function<void(TestSection&)> setup;
    static inline std::function<void(TestSection&)> step_logic;
    void on_create() override {
        o_stage::on_create();
        if (setup) setup(*this);
    }
    void on_step() override {
        if (step_logic) step_logic(*this);
    }
};

// Paints the whole room white, so the fade shows.
struct Backdrop : Instance {
    void on_draw() override { draw_rectangle_color(0, 0, 4000, 4000, c_white, c_white, c_white, c_white, false); }
};

enum : int { n_section = 300, n_backdrop = 301, room_stage = 4, room_next = 5 };

struct StageWorld : ControllerWorld {
    // Keys of the two players' Up and Change in the default bindings.
    static constexpr int key_up[2] = {87, 38}, key_change[2] = {79, 102};

    explicit StageWorld(int room_w = 2000, int room_h = 1000, bool picture = false) {
        TestSection::setup = nullptr;
        TestSection::step_logic = nullptr;
        if (picture) with_renderer();
        f.registered(obj::o_pausable, "o_pausable");
        f.registered(obj::o_stage, "o_stage", obj::o_pausable);
        f.registered(obj::o_input, "o_input", -1, -1, true);
        f.registered(obj::o_game, "o_game", -1, -1, true);
        f.object<TestSection>(n_section, "o_stage_test", obj::o_stage);
        f.object<Backdrop>(n_backdrop, "o_backdrop");
        f.object(obj::o_player, "o_player", obj::o_pausable);
        f.object<StandInHero>(obj::o_corvel, "o_corvel", obj::o_player);
        f.object<StandInHero>(obj::o_corvel2, "o_corvel2", obj::o_corvel);
        f.room(room_stage, "r_stage0a", room_w, room_h);
        f.room(room_next, "r_stage0b");
    }
    ~StageWorld() {
        TestSection::setup = nullptr;
        TestSection::step_logic = nullptr;
    }

    // Enters the room with the input controller and the game state set for
    // one or two players, then makes the section object, whose create handler
    // runs `setup`.
    o_stage& enter(int players = 1, std::function<void(TestSection&)> setup = nullptr) {
        World& w = start();
        w.start(room_stage);
        w.create(obj::o_input, 0, 0);
        g().two = players - 1;
        TestSection::setup = std::move(setup);
        return *static_cast<o_stage*>(w.create(n_section, 0, 0));
    }

    World& w() { return *f.world; }
    GameGlobals& g() { return w().extension<GameGlobals>(); }
    o_stage& stage() { return *stage_ctrl(); }
    Camera& cam() { return w().camera; }

    // A hero made the way the stage controller makes them.
    Actor& hero(int n, double x, double y) {
        auto* h = dynamic_cast<Actor*>(w().create(n == 0 ? obj::o_corvel : obj::o_corvel2, x, y));
        h->n = n;
        return *h;
    }
    int heroes() { return w().count(obj::o_player); }
    Actor* hero_of(int n) {
        for (int i = 0; i < heroes(); ++i)
            if (auto* h = dynamic_cast<Actor*>(w().find(obj::o_player, i)); h && h->n == n) return h;
        return nullptr;
    }
    void step() { steps(1); }
};

}  // namespace tb::test::inline controller_stage
