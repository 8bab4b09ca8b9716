#include <gtest/gtest.h>
#include "core/main.h"
#include "core_fixture.h"

using namespace tb;
using namespace tb::test;

// A body 5 either side of x and 27 high (the hero's box), feet at (100, 200)
// unless a case says otherwise.

TEST(MoveX, NoSpeedNoMove) {
    CoreFixture f;
    Mover& m = f.mover(100, 200);
    f.wall(106, 180);   // would block any move to the right
    m.xspd = 0.000005;  // counts as 0
    EXPECT_FALSE(move_x(m));
    EXPECT_DOUBLE_EQ(m.x, 100);
    m.xspd = 3;
    EXPECT_FALSE(move_x(m, 0));  // the argument replaces the speed
    EXPECT_DOUBLE_EQ(m.x, 100);
}

TEST(MoveX, OpenMoveUsesTheTrueSpeedAndTheExtraSpeedAndRate) {
    CoreFixture f;
    Mover& m = f.mover(100, 200);
    m.xspd = 0.25;  // below the one-pixel probe
    EXPECT_FALSE(move_x(m));
    EXPECT_DOUBLE_EQ(m.x, 100.25);
    m.xspd = 2;
    m.xspd_ex = 1;
    m.xspd_rate = 0.5;
    EXPECT_FALSE(move_x(m));
    EXPECT_DOUBLE_EQ(m.x, 101.75);
    f.plat(112, 180);  // platforms never block horizontally
    EXPECT_FALSE(move_x(m, 10));
    EXPECT_DOUBLE_EQ(m.x, 111.75);
}

TEST(MoveX, ABlockedMoveSnapsToTheWholePixelBesideTheWall) {
    struct Case {
        const char* what;
        double x, spd, wall_x;  // the wall is 16 wide from wall_x
        double end_x;
    };
    // clang-format off
    const Case cases[] = {
        // Right edge 105, wall from 108: two pixels, edge beside the wall.
        {"right, wall 3 beyond, speed 4", 100, 4, 108, 102},
        // Left edge 95, wall up to 92.
        {"left, wall 3 beyond, speed -4", 100, -4, 77, 98},
        // The one-pixel probe finds a wall 0.7 beyond the edge; the snap goes back 0.3.
        {"right, speed 0.5, wall 0.7 beyond", 100.3, 0.5, 106, 100},
        {"left, speed -0.5, wall 0.7 beyond", 99.7, -0.5, 79, 100},
        // A wall already in the leading half blocks at once: only the snap.
        {"right, wall inside the body", 100.5, 3, 103, 100},
        // Far more speed than room: the rest of the step is lost.
        {"right, speed 40, wall 10 beyond", 100, 40, 115, 109},
    };
    // clang-format on
    for (const Case& c : cases) {
        CoreFixture f;
        Mover& m = f.mover(c.x, 200);
        f.wall(c.wall_x, 180);
        m.xspd = c.spd;
        EXPECT_TRUE(move_x(m)) << c.what;
        EXPECT_DOUBLE_EQ(m.x, c.end_x) << c.what;
        EXPECT_DOUBLE_EQ(m.xspd, c.spd) << c.what << ": the speed is kept";
    }
}

TEST(MoveX, AnActorCanLeaveAWallItTouches) {
    CoreFixture f;
    Mover& m = f.mover(100.5, 200);
    f.wall(103, 180);
    EXPECT_TRUE(move_x(m, 3));
    EXPECT_FALSE(move_x(m, -2));
    EXPECT_DOUBLE_EQ(m.x, 98);
    // Walls beside the body but above its head or below its feet do not count.
    CoreFixture g;
    Mover& n = g.mover(100, 200);
    g.wall(106, 156, 16, 16);  // rows 156..171, head at 173
    g.wall(106, 201, 16, 16);  // below the feet
    EXPECT_FALSE(move_x(n, 4));
    EXPECT_DOUBLE_EQ(n.x, 104);
}

TEST(MoveY, FallsInWholePixelsThenTheFraction) {
    for (double yspd : {3.0, 2.5, 0.4}) {
        CoreFixture f;
        Mover& m = f.mover(100, 200);
        m.yspd = yspd;
        EXPECT_FALSE(move_y(m));
        EXPECT_DOUBLE_EQ(m.y, 200 + yspd);
        EXPECT_DOUBLE_EQ(m.yspd, yspd);
    }
}

TEST(MoveY, LandsOnAPlatformFromAbove) {
    struct Case {
        const char* what;
        double feet, yspd, plat_top;
        bool landed;
        double end_y;
    };
    // clang-format off
    const Case cases[] = {
        // One pixel, then the probe meets the top row: the feet sit on the row above.
        {"top 2 below, speed 6", 200, 6, 202, true, 201},
        // Landing is tested after the last whole pixel too.
        {"top 4 below, speed 3", 200, 3, 204, true, 203},
        {"top 5 below, speed 3", 200, 3, 205, false, 203},
        // The fraction is tested before it is applied: the feet snap up to the row above.
        {"top 3 below, speed 2.5", 200, 2.5, 203, true, 202},
        {"feet on the row above", 200, 1, 201, true, 200},
        // Fractional feet: the probe covers the next row, landing snaps up by the fraction.
        {"fractional feet", 199.5, 4, 201, true, 200},
    };
    // clang-format on
    for (const Case& c : cases) {
        CoreFixture f;
        Mover& m = f.mover(100, c.feet);
        f.plat(90, c.plat_top);
        m.yspd = c.yspd;
        EXPECT_EQ(move_y(m), c.landed) << c.what;
        EXPECT_DOUBLE_EQ(m.y, c.end_y) << c.what;
        EXPECT_DOUBLE_EQ(m.yspd, c.landed ? 0 : c.yspd) << c.what;
    }
}

TEST(MoveY, PlatformsAreOneWay) {
    CoreFixture f;
    Mover& m = f.mover(100, 240);
    Instance* p = f.plat(80, 200, 48, 16);  // rows 200..215
    // Rising passes the platform.
    m.yspd = -25;
    EXPECT_FALSE(move_y(m));
    EXPECT_DOUBLE_EQ(m.y, 215);
    // Standing inside it, the body falls through.
    m.yspd = 2;
    EXPECT_FALSE(move_y(m));
    EXPECT_DOUBLE_EQ(m.y, 217);
    // Up above it and down again: now it lands.
    m.yspd = -30;
    move_y(m);
    EXPECT_DOUBLE_EQ(m.y, 187);
    int steps = 0;
    do m.yspd = 6;
    while (!move_y(m) && ++steps < 20);
    EXPECT_DOUBLE_EQ(m.y, p->y - 1);
    EXPECT_EQ(m.yspd, 0);
}

TEST(MoveY, WallsAreLandedOnAsPlatforms) {
    CoreFixture f;
    Mover& m = f.mover(100, 190);
    f.wall(80, 200, 48, 16);
    m.yspd = 20;
    EXPECT_TRUE(move_y(m));
    EXPECT_DOUBLE_EQ(m.y, 199);
}

TEST(MoveY, OnlyTheFirstPlatformFoundIsJudged) {
    // The first platform the probe meets overlaps the body, so the second,
    // which the feet are coming down on, does not stop the fall this step.
    CoreFixture f;
    Mover& m = f.mover(100, 200);
    f.plat(96, 190, 16, 16);  // rows 190..205, overlapping the body
    f.plat(80, 202, 48, 16);  // top 2 below the feet
    m.yspd = 4;
    EXPECT_FALSE(move_y(m));
    EXPECT_DOUBLE_EQ(m.y, 204);
}

TEST(MoveY, RisingStopsWithTheHeadAtAWallsBottomEdge) {
    CoreFixture f;
    Mover& m = f.mover(100, 150);           // head at 123
    Instance* w = f.wall(90, 100, 32, 16);  // bottom row 115
    m.yspd = -10;
    EXPECT_FALSE(move_y(m));
    EXPECT_DOUBLE_EQ(m.y, w->bbox_bottom() + 27);
    EXPECT_EQ(m.yspd, 0);
    // Out from under it, the same rise goes the whole way.
    CoreFixture g;
    Mover& n = g.mover(100, 150);
    g.wall(120, 100, 32, 16);
    n.yspd = -10;
    EXPECT_FALSE(move_y(n));
    EXPECT_DOUBLE_EQ(n.y, 140);
    EXPECT_DOUBLE_EQ(n.yspd, -10);
}

TEST(Ground, OnLandAndPosLand) {
    CoreFixture f;
    Mover& m = f.mover(100, 199);
    Instance* p = f.plat(80, 200, 24, 16);  // columns 80..103
    EXPECT_TRUE(on_land(m));                // 1 below
    m.y = 196;
    EXPECT_TRUE(on_land(m));  // 4 below
    m.y = 195;
    EXPECT_FALSE(on_land(m));  // 5 below
    m.y = 205;
    EXPECT_TRUE(on_land(m));  // inside it: the one-way rule does not apply
    m.y = 199;
    // The ground ends under the right edge (105) though it still holds the middle.
    EXPECT_FALSE(pos_land(m, 1));
    EXPECT_TRUE(pos_land(m, -1));
    p->x = 90;
    EXPECT_TRUE(pos_land(m, 1));
}

TEST(Platform, CreateSetsDepthForItAndItsChildren) {
    CoreFixture f;
    EXPECT_EQ(f.w().create_depth(n_plat, 0, 0, 0)->depth, 10);
    EXPECT_EQ(f.w().create_depth(n_wall, 0, 0, 0)->depth, 10);
}

TEST(Body, SetMaskAndInitSpd) {
    CoreFixture f;
    Mover& m = f.make<Mover>(n_mover, 0, 0);
    m.xspd = 3;
    m.yspd = -2;
    m.xspd_ex = 1;
    m.xspd_rate = 0.5;
    init_spd(m);
    EXPECT_EQ(m.xspd, 0);
    EXPECT_EQ(m.yspd, 0);
    EXPECT_EQ(m.xspd_ex, 0);
    EXPECT_EQ(m.xspd_rate, 1);
    set_mask(m, spr_hitbox, 4, 7);
    EXPECT_EQ(m.mask_index, spr_hitbox);
    EXPECT_EQ(m.hw, 4);
    EXPECT_EQ(m.hh, 7);
}
