// The swordsman: its reach, the wind-up, the lunge with its sword and the recovery.
#include <gtest/gtest.h>
#include "core/main.h"
#include "enemies/o_enemy08.h"
#include "enemies/o_hitbox_e.h"
#include "enemy_fixture.h"

using namespace tb;
using namespace tb::test;
using namespace tb::enemytest;

// Puts a swordsman on a platform and follows its anim through walk, attack, attack2, attack3 and
// back to walk. A first tick lets it come in, then a hero placed relative to its position triggers
// the attack on the next tick. The sword is a separate instance, reached through e.hitbox, which
// is expected to exist just while attack2 lasts.
TEST(Swordsman, AHeroWithin32AcrossAnd16UpOrDownStartsAnAttackTowardsIt) {
    struct Case {
        double dx, dy;
        bool attacks;
        double facing;
    };
    // clang-format off
    const Case cases[] = {
        {32, 16, true, 1}, {-32, -16, true, -1}, {32, -16, true, 1}, {0, 0, true, -1},
        {33, 0, false, 0}, {-33, 0, false, 0}, {10, 17, false, 0}, {10, -17, false, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        EnemyFixture f;
        f.plat(0, 200, 400, 16);
        auto& e = f.make<o_enemy08>(obj::o_enemy08, 200, 200);
        f.tick();  // comes in
        ASSERT_EQ(e.anim, "walk");
        f.hero(0, e.x + c.dx, e.y + c.dy);
        const double x = e.x;
        f.tick();
        EXPECT_EQ(e.anim, c.attacks ? "attack" : "walk");
        if (c.attacks) {
            // A hero at the very same place, {0, 0}, expects a facing to the left. The rows that
            // don't attack leave their facing at 0, which is not read.
            EXPECT_EQ(e.image_xscale, c.facing);
            EXPECT_DOUBLE_EQ(e.x, x);  // no step in the step it turns
        }
    }
}

TEST(Swordsman, TwoHeroesInReachTheOneTestedLastDecides) {
    EnemyFixture f;
    f.plat(0, 200, 400, 16);
    auto& e = f.make<o_enemy08>(obj::o_enemy08, 200, 200);
    f.tick();
    // Hero 0 stands to the right and hero 1 to the left, both in reach. The facing to the left
    // shows that the later hero overrides the earlier one.
    f.hero(0, e.x + 20, e.y);
    f.hero(1, e.x - 20, e.y);
    f.tick();
    EXPECT_EQ(e.image_xscale, -1);
}

TEST(Swordsman, WindsUpTwentyStepsLungesFifteenWithItsSwordOpenAndRecoversTwenty) {
    struct Case {
        int object;
        double lunge;
    };
    for (const Case c : {Case{obj::o_enemy08, 30}, Case{obj::o_enemy08a, 24}, Case{obj::o_enemy08b, 30}}) {
        SCOPED_TRACE(c.object);
        EnemyFixture f;
        f.plat(0, 200, 400, 16);
        auto& e = f.make<o_enemy08>(c.object, 200, 200);
        f.tick();
        auto& h = f.hero(0, e.x + 30, e.y);
        f.tick();
        ASSERT_EQ(e.anim, "attack");
        // Without a hero the recovery must end in walking; one left in reach could start a second
        // attack.
        f.w().destroy(h);  // one attack only
        const double x0 = e.x;
        // The wind-up counts from 1 because the tick that switched to attack has already run,
        // above the loop.
        int windup = 1, open = 0, recover = 0;
        double opened_x = 0, closed_x = 0;
        while (e.anim == "attack") {
            f.tick();
            ++windup;
            // Checked after the tick, so the sword must appear in the very step that leaves
            // attack, neither earlier nor later.
            EXPECT_EQ(e.hitbox == noone, e.anim == "attack");
        }
        opened_x = e.x;
        while (e.anim == "attack2") {
            auto* box = instance_of<o_hitbox_e>(e.hitbox);
            ASSERT_NE(box, nullptr);
            EXPECT_DOUBLE_EQ(box->x, e.x + 15);
            EXPECT_DOUBLE_EQ(box->y, e.y - 18);
            EXPECT_EQ(box->ap, 1);
            EXPECT_EQ(box->delay, 0);
            EXPECT_EQ(box->sprite_index, spr_hitbox_enemy);
            f.tick();
            ++open;
        }
        closed_x = e.x;
        EXPECT_EQ(e.hitbox, noone);
        while (e.anim == "attack3") {
            EXPECT_DOUBLE_EQ(e.x, closed_x);
            f.tick();
            ++recover;
        }
        EXPECT_EQ(windup, 20);
        EXPECT_DOUBLE_EQ(opened_x, x0);
        EXPECT_EQ(open, 15);
        // 15 open steps at the variant's atk_spd: 15 * 2 = 30, or 15 * 1.6 = 24. The sum of 1.6
        // steps may carry rounding, hence the tolerance.
        EXPECT_NEAR(closed_x - opened_x, c.lunge, 1e-9);
        EXPECT_EQ(recover, 20);
        EXPECT_EQ(e.anim, "walk");
    }
}

TEST(Swordsman, TurnsAtALedgeInTheSameStepAndVariantsDifferInTheirNumbers) {
    EnemyFixture f;
    f.plat(0, 200, 208, 16);  // ends at column 207
    auto& e = f.make<o_enemy08>(obj::o_enemy08, 190, 200);
    e.image_xscale = 1;
    f.w().camera.x = 0;
    f.tick();
    // Set again after the first tick, so the walk starts to the right whatever facing the coming
    // in left behind.
    e.image_xscale = 1;
    double last = e.x;
    // 60 steps of 0.5 px allow 30 px from 190, enough to pass the platform's end, and stop the
    // loop if it never turns.
    for (int i = 0; i < 60 && e.image_xscale == 1; ++i) {
        last = e.x;
        f.tick();
    }
    ASSERT_EQ(e.image_xscale, -1);
    EXPECT_DOUBLE_EQ(e.x, last - 0.5);  // walked back in the step it turned
    struct Case {
        int object;
        double hp, walk_spd, atk_spd;
    };
    for (const Case c :
         {Case{obj::o_enemy08, 4, 0.5, 2}, Case{obj::o_enemy08a, 4, 0.7, 1.6}, Case{obj::o_enemy08b, 8, 0.5, 2}}) {
        // No tick runs on these, so the numbers must already be set when make returns.
        auto& v = f.make<o_enemy08>(c.object, 600, 100);
        EXPECT_EQ(v.hp, c.hp);
        EXPECT_EQ(v.walk_spd, c.walk_spd);
        EXPECT_EQ(v.atk_spd, c.atk_spd);
    }
}
