// The walkers: coming in, walking, turning at walls, dropping from ledges.
#include <gtest/gtest.h>
#include "core/main.h"
#include "enemies/o_enemy00.h"
#include "enemy_fixture.h"

using namespace tb;
using namespace tb::test;
using namespace tb::enemytest;

TEST(Walker, ComesInFacingTheMiddleOfTheViewAndMovesFromItsSecondStep) {
    struct Case {
        double x;
        double facing;
    };
    for (const Case c : {Case{390, -1}, Case{20, 1}, Case{200, -1}}) {
        SCOPED_TRACE(c.x);
        EnemyFixture f;
        f.plat(0, 200, 2000, 16);
        auto& e = f.make<o_enemy00>(obj::o_enemy00, c.x, 200);
        e.image_xscale = -c.facing;  // placed facing away
        f.tick();
        EXPECT_EQ(e.anim, "walk");
        EXPECT_TRUE(e.visible);
        EXPECT_EQ(e.met, 1);
        EXPECT_EQ(e.miss, 0);
        EXPECT_EQ(e.image_xscale, c.facing);
        EXPECT_DOUBLE_EQ(e.x, c.x);
        f.tick();
        EXPECT_DOUBLE_EQ(e.x, c.x + 1.7 * c.facing);
    }
}

TEST(Walker, WalksIntoAWallEndsFlushAndWalksBack) {
    EnemyFixture f;
    f.plat(0, 200, 400, 16);
    f.wall(120, 150, 16, 50);
    auto& e = f.make<o_enemy00>(obj::o_enemy00, 100, 200);
    e.image_xscale = 1;
    f.w().camera.x = 0;
    f.tick();  // comes in facing the middle: right
    ASSERT_EQ(e.image_xscale, 1);
    int steps = 0;
    while (e.image_xscale == 1 && steps < 20) {
        f.tick();
        ++steps;
    }
    ASSERT_EQ(e.image_xscale, -1);
    EXPECT_DOUBLE_EQ(e.x + e.hw + 1, 120);  // touching the wall
    EXPECT_EQ(steps, 9);                    // 8 steps bring it to 113.6; the 9th meets the wall
    const double x = e.x;
    f.tick();
    EXPECT_DOUBLE_EQ(e.x, x - 1.7);
}

TEST(Walker, DropsStraightOffALedgeLandsCrouchesAndWalksOn) {
    EnemyFixture f;
    f.plat(0, 200, 160, 16);   // ledge: columns 0 to 159
    f.plat(0, 900, 2000, 16);  // far below
    auto& e = f.make<o_enemy00>(obj::o_enemy00, 140, 200);
    f.tick();
    ASSERT_EQ(e.image_xscale, 1);
    while (e.anim == "walk") f.tick();
    ASSERT_EQ(e.anim, "fall");
    // The step before still found the ledge under its body box; this one did not.
    EXPECT_LE(e.x - 1.7 - e.hw, 159);
    EXPECT_GT(e.x - e.hw, 159);
    EXPECT_DOUBLE_EQ(e.y, 200);  // a pixel down into the fall
    EXPECT_EQ(e.image_index, 5);
    const double fall_x = e.x;
    double last_yspd = 0, top_speed = 0;
    while (e.anim == "fall") {
        f.tick();
        EXPECT_DOUBLE_EQ(e.x, fall_x);
        if (e.anim == "fall") {
            EXPECT_NEAR(e.yspd, std::min(last_yspd + 0.2, 6.0), 1e-9);
            last_yspd = e.yspd;
            top_speed = std::max(top_speed, e.yspd);
        }
    }
    EXPECT_DOUBLE_EQ(top_speed, 6);
    EXPECT_EQ(e.anim, "land");
    EXPECT_DOUBLE_EQ(e.y, 899);
    EXPECT_EQ(e.image_index, 6);
    int crouch = 1;  // the landing step is the first
    while (e.anim == "land") {
        f.tick();
        ++crouch;
        EXPECT_DOUBLE_EQ(e.x, fall_x);
    }
    EXPECT_EQ(crouch, 15);  // the 15th switches back to walking
    EXPECT_EQ(e.anim, "walk");
    EXPECT_EQ(e.image_xscale, 1);
    f.tick();
    EXPECT_DOUBLE_EQ(e.x, fall_x + 1.7);
}

TEST(Walker, WalkFramesLastSixStepsAndFramesZeroAndThreeBob) {
    EnemyFixture f;
    f.plat(0, 200, 2000, 16);
    auto& e = f.make<o_enemy00>(obj::o_enemy00, 40, 200);
    f.tick();
    std::vector<int> frames;
    for (int i = 0; i < 36; ++i) {
        frames.push_back(int(e.image_index));
        f.tick();
    }
    std::vector<int> expect;
    // The step of the switch is tick 1 of frame 0.
    for (int k = 0; k < 6; ++k)
        for (int j = 0; j < 6; ++j) expect.push_back(k);
    expect.erase(expect.begin());
    expect.push_back(0);
    EXPECT_EQ(frames, expect);
}

TEST(Walker, VariantsDifferInHealthAndSpeed) {
    struct Case {
        int object;
        double hp;
        double spd;
    };
    // clang-format off
    const Case cases[] = {
        {obj::o_enemy00, 1, 1.7}, {obj::o_enemy00a, 2, 1.6}, {obj::o_enemy12, 2, 1.7}, {obj::o_enemy12a, 3, 1.5},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        EnemyFixture f;
        f.plat(0, 200, 2000, 16);
        auto& e = f.make<o_enemy00>(c.object, 40, 200);
        const int e_id = e.id;  // the instance may be gone when it is looked up
        EXPECT_DOUBLE_EQ(e.hp, c.hp);
        EXPECT_EQ(e.mask_index, spr_mask_enemy);
        EXPECT_DOUBLE_EQ(e.hw, 6);
        EXPECT_DOUBLE_EQ(e.hh, 27);
        f.tick(2);
        EXPECT_DOUBLE_EQ(e.x, 40 + c.spd);
        // It takes hp blows of 1 damage, ten steps apart.
        TargetHero& h = f.hero(0, 300, 200);
        int blows = 0;
        while (f.w().exists(e_id) && blows < 5) {
            f.blow(h.id, e.x, e.y - 10);
            ++blows;
            f.tick(10);
        }
        EXPECT_EQ(blows, int(c.hp));
    }
}
