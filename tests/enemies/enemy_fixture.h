// A small world for the enemies: the game's objects and sprites from its data,
// walls and platforms placed by their top-left pixel, a stand-in hero, and the
// step clock driven by hand.
#pragma once
#include "core/actor.h"
#include "core/globals.h"
#include "enemies/o_bullet_e.h"
#include "enemies/o_enemy.h"
#include "player/o_bullet_p.h"
#include "player/o_hitbox_p.h"
#include "support/block_world.h"
#include "tb/asset_ids.h"

namespace tb::enemytest {
using namespace tb::test;

// A test-only 16 x 16 box about its middle, and test-only objects, beside the game's numbers.
enum : int { spr_box_e = 1000 };
enum : int { n_counting_shot = 400, n_counting_bullet = 401, n_lingering_enemy = 402 };

// A hero shot that counts the hits the enemies accept.
struct CountingShot : o_bullet_p {
    static constexpr const char* object_name = "o_counting_shot";
    int hits = 0;
    void hit_enemy() override { ++hits; }
};

// An enemy shot that records the walls it overlaps.
struct CountingBullet : o_bullet_e {
    static constexpr const char* object_name = "o_counting_bullet";
    int walls = 0;
    double left = 0, right = 0;
    void hit_wall(double l, double r) override {
        ++walls;
        left = l;
        right = r;
    }
};

// An enemy whose death is a state of its own, as a boss's is: it is not destroyed.
struct LingeringEnemy : o_enemy {
    static constexpr const char* object_name = "o_lingering_enemy";
    int deaths = 0, drops = 0;
    void on_create() override {
        o_enemy::on_create();
        miss = 0;
        visible = true;
    }
    void to_die() override { ++deaths; }
    void drop_item(int p) override { ++drops; }
};

struct EnemyFixture : BlockWorld {
    EnemyFixture();

    double& time() { return globals().time; }
    // One step of the game: the clock advances first, as o_game's Step does.
    void tick(int steps = 1);

    TargetHero& hero(int n, double x, double y);
    // A player hitbox or shot covering the rectangle around (x, y).
    o_hitbox_p& punch(int owner, double x, double y, double ap = 1, double delay = 0);
    CountingShot& shot(int owner, double x, double y, double ap = 1, double delay = 0);
    // A punch that lands this coming step; its box goes after that step.
    void blow(int owner, double x, double y, double ap = 1, double delay = 0);
    // Steps until instance `id` is gone, at most n; the steps taken.
    int until_gone(int id, int n = 300);

    // An enemy that has already come into view and can be struck.
    template <class T = o_enemy>
    T& awake(int object, double x, double y) {
        T& e = make<T>(object, x, y);
        e.miss = 0;
        e.met = 1;
        e.visible = true;
        return e;
    }
};

}  // namespace tb::enemytest
