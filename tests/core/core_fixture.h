// A small world for the core functions: the objects they reach by name, with
// the game's numbers, 16 x 16 wall and platform sprites placed by their top-left
// pixel, and stand-ins for the hero, enemy and enemy-shot bases.
#pragma once
#include <functional>
#include "core/actor.h"
#include "core/o_plat.h"
#include "enemies/o_hitbox_e.h"
#include "player/o_hitbox_p.h"
#include "support/block_world.h"

namespace tb::test {

enum : int {
    n_bullet_e = 38,
    n_pausable = 54,
    n_hitbox_e = 55,
    n_hitbox_p = 59,
    n_enemy = 65,
    n_wall = 67,
    n_player = 118,
    n_plat = 127,
    n_corvel = 167,
    n_mover = 200,
    n_shot_tag = 201,
};
enum : int { spr_block = 0, spr_hitbox = 1, spr_body = 2 };

// An enemy as the core reads it: appears (met), targets (tag), enters (in).
struct TestEnemy : Actor {
    static constexpr const char* object_name = "o_enemy";
    int met = 0;
    int tag = noone;
    int in = 0;
    void on_clean_up() override;
};

struct TestShot : o_pausable {
    static constexpr const char* object_name = "o_bullet_e";
    int normal = 1;
};

// An enemy shot that aims at a hero: targeting is not only for actors.
struct AimingShot : TestShot {
    int tag = noone;
};

// An actor whose state logic and clean-up are given by the test.
struct Mover : Actor {
    std::function<void(Mover&, int)> logic;  // user events, and the logic of a state (its number)
    std::function<void(Mover&)> step;
    std::function<void(Mover&)> clean_up;
    // What the animation player's test states run.
    std::function<void(Mover&)> start;
    std::function<void(Mover&, int)> update;
    std::function<void(Mover&)> wrap;
    std::function<void(Mover&)> end;
    void state_logic() {
        if (logic) logic(*this, state);
    }
    void state_start() {
        if (start) start(*this);
    }
    void state_update(int i) {
        if (update) update(*this, i);
    }
    void state_wrap() {
        if (wrap) wrap(*this);
    }
    void state_end() {
        if (end) end(*this);
    }
    void on_user_event(int n) override {
        if (logic) logic(*this, n);
    }
    void on_step() override {
        if (step) step(*this);
    }
    void on_clean_up() override {
        if (clean_up) clean_up(*this);
    }
};

struct CoreFixture : BlockWorld {
    CoreFixture();
    // A mover with a body box of half width hw and height hh, feet at (x, y).
    Mover& mover(double x, double y, double hw = 5, double hh = 27);
};

}  // namespace tb::test
