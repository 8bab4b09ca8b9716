// The floor enemies that watch for a hero level with their feet: the crawler
// (creeps, turns at ledges and walls, hurries) and the rushing mine.
#include <gtest/gtest.h>
#include <cmath>
#include "core/main.h"
#include "enemies/o_blt_e02.h"
#include "enemies/o_enemy01.h"
#include "enemies/o_enemy04.h"
#include "enemies/o_hitbox_e.h"
#include "enemy_fixture.h"

using namespace tb;
using namespace tb::test;
using namespace tb::enemytest;

namespace {

// A floor whose top is row 200: heroes standing on it have their feet at 199,
// as a crawler or mine placed on row 200 does once created.
constexpr double floor_top = 200, feet = 199;

}  // namespace

TEST(Crawler, ComesInWithItsOwnHitboxWhichKeepsItsFirstFacing) {
    EnemyFixture f;
    f.plat(0, floor_top, 160, 16);  // a ledge ending at column 159
    auto& c = f.make<o_enemy01>(obj::o_enemy01, 100, floor_top);
    EXPECT_DOUBLE_EQ(c.y, feet);
    EXPECT_EQ(c.hitbox, noone);
    f.tick();
    ASSERT_EQ(c.anim, "idle");
    EXPECT_EQ(c.image_xscale, 1);  // towards the middle of the view
    EXPECT_DOUBLE_EQ(c.x, 100);    // the coming-in step does nothing else
    Hitbox* box = instance_of<o_hitbox_e>(c.hitbox);
    ASSERT_NE(box, nullptr);
    EXPECT_DOUBLE_EQ(box->ap, 1);
    EXPECT_DOUBLE_EQ(box->delay, 0);
    EXPECT_EQ(box->sprite_index, spr_hitbox_enemy);
    // It creeps to the ledge and turns there in a step of its own, without moving.
    double last = c.x;
    int steps = 0;
    while (c.image_xscale == 1 && steps < 200) {
        f.tick();
        ++steps;
        if (c.image_xscale == 1) {
            EXPECT_NEAR(c.x, last + 0.6, 1e-9);
            last = c.x;
        }
    }
    ASSERT_EQ(c.image_xscale, -1);
    EXPECT_DOUBLE_EQ(c.x, last);
    EXPECT_GE(c.x + c.hw, 160);  // its front foot edge had left the ledge's last column
    EXPECT_LT(c.x - 0.6 + c.hw, 160);
    f.tick();
    EXPECT_NEAR(c.x, last - 0.6, 1e-9);
    // The hitbox follows it, its offset turned with it, its own facing the first one.
    EXPECT_DOUBLE_EQ(box->x, c.x + 1);
    EXPECT_DOUBLE_EQ(box->y, c.y - 12);
    EXPECT_EQ(box->image_xscale, 1);
}

TEST(Crawler, WithNoGroundUnderEitherFootEdgeItTurnsEveryStepInPlace) {
    EnemyFixture f;
    f.plat(100, floor_top, 8, 16);  // columns 100..107, narrower than its body
    auto& c = f.make<o_enemy01>(obj::o_enemy01, 104, floor_top);
    f.tick();
    for (int i = 0; i < 6; ++i) {
        const double facing = c.image_xscale;
        f.tick();
        EXPECT_EQ(c.image_xscale, -facing);
        EXPECT_DOUBLE_EQ(c.x, 104);
    }
}

TEST(Crawler, WalksIntoAWallFlushAndTurns) {
    EnemyFixture f;
    f.plat(0, floor_top, 400, 16);
    f.wall(130, 150, 16, 50);
    auto& c = f.make<o_enemy01>(obj::o_enemy01, 100, floor_top);
    f.tick();
    int steps = 0;
    while (c.image_xscale == 1 && steps < 100) {
        f.tick();
        ++steps;
    }
    ASSERT_EQ(c.image_xscale, -1);
    EXPECT_DOUBLE_EQ(c.x + c.hw + 1, 130);
    const double x = c.x;
    f.tick();
    EXPECT_NEAR(c.x, x - 0.6, 1e-9);
}

TEST(Crawler, HurriesFromTheStepAfterAHeroStandsOnItsLevelAndSlowsTheStepAfterHeLeaves) {
    EnemyFixture f;
    f.plat(0, floor_top, 2000, 16);
    auto& c = f.make<o_enemy01>(obj::o_enemy01, 100, floor_top);
    TargetHero& off = f.hero(0, 300, feet - 30);  // in the air over its floor
    TargetHero& on = f.hero(1, 900, feet + 50);   // a floor below, for now
    f.tick();
    auto moved = [&] {
        const double x = c.x;
        f.tick();
        return c.x - x;
    };
    EXPECT_NEAR(moved(), 0.6, 1e-9);
    on.y = feet;                      // the second hero lands on its level, far off
    EXPECT_NEAR(moved(), 0.6, 1e-9);  // the speed was set before it looked
    EXPECT_EQ(c.anim, "run");
    EXPECT_NEAR(moved(), 1.8, 1e-9);
    EXPECT_EQ(c.image_index, c.anim_index);  // the frames ran on through the switch
    on.y = feet - 1;                         // a pixel higher is not its level
    EXPECT_NEAR(moved(), 1.8, 1e-9);
    EXPECT_EQ(c.anim, "idle");
    EXPECT_NEAR(moved(), 0.6, 1e-9);
    off.y = feet;  // one hero is enough
    moved();
    EXPECT_EQ(c.anim, "run");
}

// ---- the mine ----

TEST(Mine, ArmsOnlyForAHeroNearerThan80PixelsLevelWithIt) {
    struct Case {
        double dx, dy;
        int xdir;
    };
    // clang-format off
    const Case cases[] = {
        {80, 0, 0}, {-80, 0, 0}, {79.9, 0, 1}, {-79.9, 0, -1}, {0, 0, -1},
        {40, -1, 0}, {40, 1, 0}, {40, -20, 0},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.dx << ", " << k.dy);
        EnemyFixture f;
        f.plat(0, floor_top, 400, 16);
        auto& m = f.make<o_enemy04>(obj::o_enemy04, 200, floor_top);
        f.tick();
        ASSERT_EQ(m.anim, "idle");
        EXPECT_TRUE(m.visible);
        EXPECT_EQ(m.met, 1);
        EXPECT_EQ(m.miss, 1);  // seen, never struck
        f.hero(0, 200 + k.dx, feet + k.dy);
        f.tick();
        EXPECT_EQ(m.xdir, k.xdir);
        EXPECT_EQ(m.anim, k.xdir ? "active" : "idle");
    }
}

TEST(Mine, TheFirstHeroInRangeSetsItsWayAndItKeepsItWhateverHeDoes) {
    EnemyFixture f;
    f.plat(0, floor_top, 400, 16);
    auto& m = f.make<o_enemy04>(obj::o_enemy04, 200, floor_top);
    TargetHero& first = f.hero(0, 150, feet);
    f.hero(1, 250, feet);
    f.tick(2);
    ASSERT_EQ(m.xdir, -1);
    first.x = 300;  // behind it now
    f.tick(20);
    EXPECT_EQ(m.anim, "move");
    EXPECT_LT(m.x, 200);
}

TEST(Mine, ArmsForSixteenStepsRushesNineteenAndBurstsWhereItIs) {
    EnemyFixture f;
    f.plat(0, floor_top, 400, 16);
    auto& m = f.make<o_enemy04>(obj::o_enemy04, 100, floor_top);
    f.tick();
    TargetHero& h = f.hero(0, 170, feet);
    const int id = m.id;
    f.tick();  // step 1: armed, its frames already running
    ASSERT_EQ(m.anim, "active");
    EXPECT_EQ(m.image_index, 1);
    h.y = feet - 100;  // out of its way: nothing stops the rush
    for (int step = 2; step <= 16; ++step) {
        f.tick();
        // The second loop of its frames ends in step 16 and enters the rush.
        ASSERT_EQ(m.anim, step < 16 ? "active" : "move") << step;
        EXPECT_DOUBLE_EQ(m.x, 100);
    }
    for (int step = 17; step <= 35; ++step) {
        f.tick();
        ASSERT_TRUE(f.w().exists(id)) << step;
        EXPECT_EQ(m.anim, "move");
        EXPECT_DOUBLE_EQ(m.x, 100 + 4 * (step - 16)) << step;
    }
    EXPECT_EQ(f.count(obj::o_blt_e02), 0);
    f.tick();  // step 36: its run is spent
    EXPECT_FALSE(f.w().exists(id));
    ASSERT_EQ(f.count(obj::o_blt_e02), 1);
    const Instance* blast = f.w().find(obj::o_blt_e02, 0);
    EXPECT_DOUBLE_EQ(blast->x, 176);
    EXPECT_DOUBLE_EQ(blast->y, feet - 14);
    EXPECT_EQ(f.count(obj::o_eft01), 0);  // not a death by a blow: no pop, no item
    EXPECT_EQ(f.count(obj::o_item_b), 0);
}

TEST(Mine, BurstsOnAHeroAWallOrTheEndOfItsFloor) {
    struct Case {
        const char* what;
        double hero_dx;
        double wall_x;
        double floor_end;
        int steps;
    };
    // clang-format off
    const Case cases[] = {
        // 16 steps arming, then it meets the hero it rushes at: the hero's mask is 5 px
        // either side of its x, so the 13th rush step
        {"hero", 60, -1, 400, 16 + 13},
        // its body's box reaches 7 px ahead: the 11th rush step, from 140, meets the wall at 150
        {"wall", 70, 150, 400, 16 + 11},
        // armed at the edge of its floor, facing the edge: its first rush step
        {"edge", 30, -1, 107, 16 + 1},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EnemyFixture f;
        f.plat(0, floor_top, k.floor_end, 16);
        if (k.wall_x >= 0) f.wall(k.wall_x, 100, 16, 100);
        auto& m = f.make<o_enemy04>(obj::o_enemy04, 100, floor_top);
        const int id = m.id;
        f.tick();
        f.hero(0, 100 + k.hero_dx, feet);
        EXPECT_EQ(f.until_gone(id, 60), k.steps);
        EXPECT_EQ(f.count(obj::o_blt_e02), 1);
    }
}

TEST(Mine, OutOfViewItVanishesWithoutABlastAndABlastOutlivesTheView) {
    EnemyFixture f;
    f.plat(0, floor_top, 2000, 16);
    auto& m = f.make<o_enemy04>(obj::o_enemy04, 380, floor_top);
    const int id = m.id;
    f.tick();
    TargetHero& h = f.hero(0, 420, feet);
    f.tick();  // armed to the right, towards the view's edge
    ASSERT_EQ(m.xdir, 1);
    h.y = feet - 100;
    f.tick(34);
    ASSERT_TRUE(f.w().exists(id));
    EXPECT_FALSE(in_view(m));
    f.tick();  // its run is spent beyond the view
    EXPECT_FALSE(f.w().exists(id));
    EXPECT_EQ(f.count(obj::o_blt_e02), 0);
    // A blast the view leaves still plays its frames out: 8 at 0.8 a step
    // (the runner's sum of ten 0.8s falls a hair short of 8, so it takes an 11th).
    auto& blast = f.make<o_blt_e02>(obj::o_blt_e02, 200, 150);
    const int blast_id = blast.id;
    f.w().camera.x = 1000;
    const int lived = f.until_gone(blast_id, 30);
    EXPECT_GE(lived, 10);
    EXPECT_LE(lived, 11);
}

TEST(Mine, TakesNoBlowAndItsShellDoesNoHarm) {
    EnemyFixture f;
    f.plat(0, floor_top, 400, 16);
    auto& m = f.make<o_enemy04>(obj::o_enemy04, 200, floor_top);
    TargetHero& h = f.hero(0, 390, feet - 100);
    f.tick();
    f.blow(h.id, m.x, m.y - 3);
    EXPECT_TRUE(f.w().exists(m.id));
    EXPECT_EQ(m.red_time, 0);
    EXPECT_EQ(m.miss, 1);  // a touching hero ignores a body whose miss is set
}
