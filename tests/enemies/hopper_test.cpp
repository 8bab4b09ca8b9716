// The hopper's leaps: their timing and arc, rising through ceilings, pressing
// on a wall from the side, and dropping out of the room.
#include <gtest/gtest.h>
#include <set>
#include "core/main.h"
#include "enemies/o_enemy16.h"
#include "enemy_fixture.h"

using namespace tb;
using namespace tb::test;
using namespace tb::enemytest;

TEST(Hopper, LeapsThirtyFiveStepsAfterComingInAndAfterEveryLanding) {
    EnemyFixture f;
    f.plat(0, 200, 2000, 16);
    auto& e = f.make<o_enemy16>(obj::o_enemy16, 200, 199);
    f.hero(0, 100, 199);
    f.tick();
    ASSERT_EQ(e.anim, "idle");
    EXPECT_EQ(e.image_xscale, -1);
    EXPECT_EQ(e.mask_index, spr_mask_hopper);
    f.tick(34);
    EXPECT_EQ(e.anim, "idle");
    f.tick();
    ASSERT_EQ(e.anim, "jump");  // 35 steps after its coming in
    EXPECT_EQ(e.mask_index, spr_mask_hopper_jump);
    EXPECT_TRUE(e.xspd == -1 || e.xspd == -2 || e.xspd == -3) << e.xspd;
    // 15 rising steps (60 px), a still top step, then the fall onto its floor.
    const double y0 = e.y, x0 = e.x, vx = e.xspd;
    int steps = 0;
    double top = e.y;
    while (e.anim == "jump" && steps < 100) {
        f.tick();
        ++steps;
        top = std::min(top, e.y);
        if (steps == 15) {
            EXPECT_DOUBLE_EQ(e.y, y0 - 60);
        }
        if (steps == 16) {
            EXPECT_DOUBLE_EQ(e.y, y0 - 60);
        }
    }
    EXPECT_DOUBLE_EQ(top, y0 - 60);
    EXPECT_EQ(e.anim, "idle");
    EXPECT_DOUBLE_EQ(e.y, 199);
    EXPECT_DOUBLE_EQ(e.x, x0 + vx * (steps - 1));  // no sideways move in the landing step
    f.tick(34);
    EXPECT_EQ(e.anim, "idle");
    f.tick();
    EXPECT_EQ(e.anim, "jump");
}

TEST(Hopper, ItsForwardSpeedIsDrawnAnewFromOneTwoAndThree) {
    EnemyFixture f;
    f.plat(0, 200, 2000, 16);
    auto& e = f.make<o_enemy16>(obj::o_enemy16, 1000, 199);
    f.w().camera.x = 800;
    std::set<double> speeds;
    for (int i = 0; i < 400 && speeds.size() < 3; ++i) {
        f.tick();
        if (e.anim == "jump") speeds.insert(e.xspd * e.image_xscale);
    }
    EXPECT_EQ(speeds, (std::set<double>{1, 2, 3}));
}

TEST(Hopper, RisesThroughACeilingDriftingFreelyAndPressesOnAWallFromTheSide) {
    EnemyFixture f;
    f.plat(0, 200, 400, 16);
    f.wall(0, 150, 400, 16);  // a ceiling just over its head
    f.wall(214, 0, 16, 150);  // a wall ahead above the ceiling
    auto& e = f.make<o_enemy16>(obj::o_enemy16, 200, 199);
    TargetHero& h = f.hero(0, 300, 199);
    f.tick(36);
    ASSERT_EQ(e.anim, "jump");
    h.y = 1000;
    const double vx = e.xspd;
    ASSERT_GT(vx, 0);
    bool pressed = false;
    for (int i = 0; i < 15; ++i) {
        const double x = e.x;
        f.tick();
        const bool in_ceiling = e.y - e.hh <= 165 && e.y >= 150;
        if (in_ceiling && e.x + e.hw < 214) {
            EXPECT_DOUBLE_EQ(e.x, x + vx);
        }
        pressed |= e.x + e.hw + 1 == 214;
    }
    EXPECT_LT(e.y, 150);  // through the ceiling
    // Above it, the side wall stops it; its speed stays and it goes on pressing.
    f.tick(20);
    EXPECT_TRUE(pressed || e.x + e.hw + 1 == 214) << e.x;
    EXPECT_DOUBLE_EQ(e.xspd, vx);
}

TEST(Hopper, FallingOutOfTheRoomItIsGoneWithoutAPopOrAnItem) {
    EnemyFixture f;  // the room is 1000 high
    f.plat(0, 200, 230, 16);
    auto& e = f.make<o_enemy16>(obj::o_enemy16, 220, 199);
    f.hero(0, 390, 199);
    const int id = e.id;
    int steps = 0;
    double last_y = e.y;
    while (f.w().exists(id) && steps < 400) {
        last_y = e.y;
        f.tick();
        ++steps;
    }
    EXPECT_FALSE(f.w().exists(id));
    EXPECT_LE(last_y, 1040);
    EXPECT_EQ(f.count(obj::o_eft01), 0);
    EXPECT_EQ(f.count(obj::o_item_b), 0);
}
