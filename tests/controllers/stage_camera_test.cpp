// The stage controller's camera: the dead zone and catch-up for one hero, the
// pushes and limits for two, the clamp to the bounds and the screen quake.
#include <gtest/gtest.h>
#include <cmath>
#include "stage_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// The camera rests at (100, 100) in a large room: the dead zone is x 260..340
// and y 196..260 in room pixels, the view x 100..500 and y 100..340.
constexpr double cam0 = 100;
constexpr double mid_y = 228, mid_x = 300;  // inside the zone

struct OneCase {
    const char* what;
    double prev, pos, cam;  // the hero's last and present coordinate; the camera after the step
};

// The same rules on either axis; each case is given relative to the zone's
// edges (lo = zone's low edge, hi = high edge, in room pixels).
void one_hero_axis(bool vertical, const std::vector<OneCase>& cases) {
    for (const OneCase& c : cases) {
        SCOPED_TRACE(std::string(vertical ? "vertical: " : "horizontal: ") + c.what);
        StageWorld sw;
        o_stage& s = sw.enter(1);
        sw.cam() = {cam0, cam0, 400, 240};
        Actor& h = vertical ? sw.hero(0, mid_x, c.pos) : sw.hero(0, c.pos, mid_y);
        s.px[0] = vertical ? mid_x : c.prev;
        s.py[0] = vertical ? c.prev : mid_y;
        sw.step();
        EXPECT_NEAR(vertical ? sw.cam().y : sw.cam().x, c.cam, 1e-9);
        EXPECT_EQ(vertical ? sw.cam().x : sw.cam().y, cam0) << "the other axis stays";
        EXPECT_EQ(s.px[0], h.x);
        EXPECT_EQ(s.py[0], h.y);
    }
}

std::vector<OneCase> one_hero_cases(double lo, double hi) {
    return {
        {"moving on beyond the high edge: moved by the same amount", hi + 5, hi + 6.5, cam0 + 1.5},
        {"moving on beyond the low edge", lo - 2, lo - 4, cam0 - 2},
        {"moving inside the zone", lo + 10, lo + 12, cam0},
        {"moving back towards the zone from beyond the high edge", hi + 9, hi + 8, cam0},
        {"moving back towards the zone from beyond the low edge", lo - 9, lo - 8, cam0},
        {"exactly on the edge counts as inside", hi - 1, hi, cam0},
        {"standing 20 beyond the high edge: caught up by 4", hi + 20, hi + 20, cam0 + 4},
        {"standing 3 beyond the low edge: caught up by 3, not 4", lo - 3, lo - 3, cam0 - 3},
        {"a move of 0.000005 counts as standing", hi + 20, hi + 20.000005, cam0 + 4},
        {"standing inside", lo + 1, lo + 1, cam0},
    };
}

}  // namespace

TEST(StageCamera, OneHeroDeadZoneAndCatchUp) {
    one_hero_axis(false, one_hero_cases(cam0 + 160, cam0 + 240));
    one_hero_axis(true, one_hero_cases(cam0 + 96, cam0 + 160));
}

TEST(StageCamera, OneHeroWalkingRightStaysAtTheEdge) {
    StageWorld sw;
    sw.enter(1);
    Actor& h = sw.hero(0, 200, mid_y - cam0);
    sw.step();  // first step: counted as a move right, but inside the zone
    ASSERT_EQ(sw.cam().x, 0);
    double last = sw.cam().x, gap = -1;
    int pushed = 0;
    for (int i = 0; i < 100; ++i) {
        h.x += 1.5;
        sw.step();
        const double moved = sw.cam().x - last;
        last = sw.cam().x;
        if (h.x > 240 + 1.5) {  // beyond the edge since the step before
            ++pushed;
            EXPECT_DOUBLE_EQ(moved, 1.5) << "at x " << h.x;
            if (gap < 0) gap = h.x - sw.cam().x;
            EXPECT_DOUBLE_EQ(h.x - sw.cam().x, gap) << "the hero keeps its place in the view";
        }
    }
    EXPECT_GT(pushed, 60);
    EXPECT_LE(gap, 240);
}

TEST(StageCamera, StandingHeroIsCaughtUpInStepsOfFour) {
    StageWorld sw;
    o_stage& s = sw.enter(1);
    Actor& h = sw.hero(0, cam0 + 260, mid_y);  // 20 beyond the edge
    sw.cam() = {cam0, cam0, 400, 240};
    s.px[0] = h.x;
    s.py[0] = h.y;
    for (double expect : {104, 108, 112, 116, 120, 120, 120}) {
        sw.step();
        EXPECT_DOUBLE_EQ(sw.cam().x, expect);
    }
    EXPECT_DOUBLE_EQ(h.x - sw.cam().x, 240) << "caught up to exactly the zone's edge";
}

TEST(StageCamera, FirstStepOfARoomCountsEveryHeroAsMovingRightAndDown) {
    // px, py start at -1: a hero beyond the zone moves the camera by its
    // coordinate plus 1, one inside the zone does not move it.
    StageWorld sw;
    sw.enter(1, [](TestSection& s) { s.player_born(250, 170, 1, "stand"); });
    sw.step();
    EXPECT_DOUBLE_EQ(sw.cam().x, 251);
    EXPECT_DOUBLE_EQ(sw.cam().y, 171);

    StageWorld inside;
    inside.enter(1, [](TestSection& s) { s.player_born(200, 120, 1, "stand"); });
    inside.step();
    EXPECT_EQ(inside.cam().x, 0);
    EXPECT_EQ(inside.cam().y, 0);
}

namespace {

struct TwoCase {
    const char* what;
    double prev1, pos1, prev2, pos2;
    double cam;
};

// Each case runs with the heroes made in both orders and on both axes: the
// rules are symmetric and the runner's order is its own.
void two_heroes_axis(bool vertical, const std::vector<TwoCase>& cases) {
    for (const TwoCase& c : cases) {
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(vertical ? "vertical: " : "horizontal: ") + c.what +
                         (swapped ? " (heroes listed the other way)" : ""));
            StageWorld sw;
            o_stage& s = sw.enter(2);
            sw.cam() = {cam0, cam0, 400, 240};
            auto place = [&](int n, double prev, double pos) {
                Actor& h = vertical ? sw.hero(n, mid_x, pos) : sw.hero(n, pos, mid_y);
                s.px[n] = vertical ? mid_x : prev;
                s.py[n] = vertical ? prev : mid_y;
                return &h;
            };
            if (!swapped) {
                place(0, c.prev1, c.pos1);
                place(1, c.prev2, c.pos2);
            } else {
                place(1, c.prev2, c.pos2);
                place(0, c.prev1, c.pos1);
            }
            sw.step();
            EXPECT_NEAR(vertical ? sw.cam().y : sw.cam().x, c.cam, 1e-9);
            EXPECT_EQ(vertical ? sw.cam().x : sw.cam().y, cam0);
            EXPECT_EQ(vertical ? s.py[0] : s.px[0], c.pos1);
            EXPECT_EQ(vertical ? s.py[1] : s.px[1], c.pos2);
        }
    }
}

}  // namespace

TEST(StageCamera, TwoHeroesHorizontally) {
    // View x 100..500, zone 260..340; the partner limits a push to keep 8 pixels
    // inside the view's edges.
    two_heroes_axis(
        false,
        {
            {"both standing, one outside the zone: no catch-up", 400, 400, 200, 200, 100},
            {"one walks right beyond the zone, the other at the left edge + 8", 350, 352, 108, 108, 100},
            {"... the other at the left edge + 20: at most 12", 350, 370, 120, 120, 112},
            {"... the other far enough: by the move", 350, 352, 200, 200, 102},
            {"one walks left beyond the zone, the other at the right edge - 8", 250, 245, 492, 492, 100},
            {"... the other at the right edge - 11: at most 3", 250, 245, 489, 489, 97},
            {"one walks right inside the zone", 300, 302, 200, 200, 100},
            {"both beyond the right edge moving 1.5 and 4.2: by 4.2", 350, 351.5, 360, 364.2, 104.2},
            {"both moving right, only the second beyond: limited by the first", 110, 111, 360, 370, 103},
            {"both moving right, only the first beyond", 360, 365, 150, 151, 105},
            {"both moving right, neither beyond", 300, 301, 310, 312, 100},
            {"both beyond the left edge moving -1 and -3: by -3", 250, 249, 200, 197, 97},
            {"both moving left, only the first beyond: limited by the second", 250, 240, 489, 488, 96},
            {"apart, one beyond each edge: right push, then left against the moved camera", 342, 345, 263, 261, 101},
            {"apart, the right push held back by the left mover", 342, 345, 110, 109, 100},
            {"towards each other from beyond the edges", 350, 348, 250, 253, 100},
        });
}

TEST(StageCamera, TwoHeroesVertically) {
    // View y 100..340, zone 196..260: pushing down keeps the partner 24 below
    // the top edge, pushing up keeps it 8 above the bottom edge.
    two_heroes_axis(true,
                    {
                        {"one falls beyond the zone, the other stands 30 below the top", 260, 270, 130, 130, 106},
                        {"... the other stands low: by the fall", 260, 270, 250, 250, 110},
                        {"one rises beyond the zone, the other stands 10 above the bottom", 196, 180, 330, 330, 98},
                        {"both falling beyond: by the larger", 262, 265, 270, 271, 103},
                        {"both falling, only the second beyond: limited by the first", 128, 129, 265, 275, 105},
                        {"apart vertically, one beyond each edge", 262, 265, 195, 190, 98},
                    });
}

TEST(StageCamera, TwoHeroesDecideEachAxisApart) {
    // One hero drives the camera horizontally, the other vertically.
    StageWorld sw;
    o_stage& s = sw.enter(2);
    sw.cam() = {cam0, cam0, 400, 240};
    Actor& a = sw.hero(0, 350, 228);
    Actor& b = sw.hero(1, 300, 270);
    s.px = {345, 300};
    s.py = {228, 265};
    sw.step();
    EXPECT_DOUBLE_EQ(sw.cam().x, 105);
    EXPECT_DOUBLE_EQ(sw.cam().y, 105);
    EXPECT_EQ(s.px, (std::array<double, 2>{a.x, b.x}));
    EXPECT_EQ(s.py, (std::array<double, 2>{a.y, b.y}));
}

TEST(StageCamera, WithOneHeroLeftTheOneHeroRulesApply) {
    // Two-player mode, the second hero gone: the lone hero is caught up with;
    // the gone hero's entry keeps its last place.
    StageWorld sw;
    o_stage& s = sw.enter(2);
    sw.cam() = {cam0, cam0, 400, 240};
    sw.hero(1, 400, mid_y);
    s.px = {123, 400};
    s.py = {45, mid_y};
    sw.step();
    EXPECT_DOUBLE_EQ(sw.cam().x, 104);
    EXPECT_EQ(s.px[0], 123);
    EXPECT_EQ(s.py[0], 45);
}

TEST(StageCamera, WithoutHeroesOrWhileAutoTheCameraStays) {
    StageWorld sw;
    o_stage& s = sw.enter(1);
    sw.cam() = {cam0, cam0, 400, 240};
    sw.step();
    EXPECT_EQ(sw.cam().x, cam0);
    EXPECT_EQ(sw.cam().y, cam0);

    sw.hero(0, 480, 330);
    s.auto_ = 1;
    sw.step();
    EXPECT_EQ(sw.cam().x, cam0);
    EXPECT_EQ(sw.cam().y, cam0);
    EXPECT_EQ(s.px[0], -1) << "the following, and its record of the heroes, is skipped";
    s.auto_ = 0;
    sw.step();
    EXPECT_GT(sw.cam().x, cam0);
}

TEST(StageCamera, ClampToTheBounds) {
    // clang-format off
    struct Case {
        const char* what;
        int room_w, room_h;
        double cam_x, cam_y;
        std::function<void(o_stage&)> bounds;
        double x, y;
    } cases[] = {
        {"the whole room by default", 800, 480, -50, 900, nullptr, 0, 240},
        {"the whole room, far side", 800, 480, 900, -3, nullptr, 400, 0},
        {"inside: unchanged", 800, 480, 123.5, 17.25, nullptr, 123.5, 17.25},
        {"section bounds", 2000, 1000, 50, 50,
         [](o_stage& s) { s.min_x = 300; s.max_x = 600; s.min_y = 0; s.max_y = 0; }, 300, 0},
        // Crossed bounds: below the low bound gives the low one, anything else the high one.
        {"room narrower than the view", 320, 200, 0, 0, nullptr, -80, -40},
        {"crossed bounds, camera below both", 2000, 1000, 10, 10,
         [](o_stage& s) { s.min_x = 500; s.max_x = 300; s.min_y = 200; s.max_y = 100; }, 500, 200},
        {"crossed bounds, camera at or over the low bound", 2000, 1000, 500, 250,
         [](o_stage& s) { s.min_x = 500; s.max_x = 300; s.min_y = 200; s.max_y = 100; }, 300, 100},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageWorld sw(c.room_w, c.room_h);
        o_stage& s = sw.enter(1);
        if (c.bounds) c.bounds(s);
        sw.cam() = {c.cam_x, c.cam_y, 400, 240};
        sw.step();
        EXPECT_DOUBLE_EQ(sw.cam().x, c.x);
        EXPECT_DOUBLE_EQ(sw.cam().y, c.y);
    }
}

TEST(StageCamera, QuakeShakesForItsLengthAndPutsTheCameraBack) {
    StageWorld sw;
    o_stage& s = sw.enter(1);
    sw.cam() = {cam0, 50, 400, 240};
    // Set off in a Step, as a boss landing from a leap does.
    TestSection::step_logic = [](TestSection& t) {
        if (t.step++ == 0) t.set_quake(20);
    };
    int moved = 0;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("shaking step " + std::to_string(i + 1));
        sw.step();
        ASSERT_EQ(s.quake, 1);
        EXPECT_EQ(s.vx, cam0) << "the followed position stays free of the offset";
        EXPECT_EQ(s.vy, 50);
        EXPECT_LE(std::fabs(s.qx), 2);
        EXPECT_LE(std::fabs(s.qy), 2);
        EXPECT_DOUBLE_EQ(sw.cam().x, cam0 + s.qx);
        EXPECT_DOUBLE_EQ(sw.cam().y, 50 + s.qy);
        moved += s.qx != 0 || s.qy != 0;
    }
    EXPECT_GT(moved, 15);
    sw.step();  // alarm 11, 20 steps after the quake began
    EXPECT_EQ(s.quake, 0);
    EXPECT_EQ(s.qx, 0);
    EXPECT_EQ(s.qy, 0);
    EXPECT_EQ(sw.cam().x, cam0);
    EXPECT_EQ(sw.cam().y, 50);
}

TEST(StageCamera, QuakeFollowsTheHeroUnderTheOffset) {
    StageWorld sw;
    o_stage& s = sw.enter(1);
    sw.cam() = {cam0, cam0, 400, 240};
    Actor& h = sw.hero(0, 350, mid_y);
    s.px[0] = 350;
    s.py[0] = mid_y;
    sw.step();
    ASSERT_DOUBLE_EQ(sw.cam().x, cam0 + 4);  // catching up
    s.set_quake(5);
    for (int i = 0; i < 5; ++i) {
        h.x += 10;
        sw.step();
    }
    // Walking 10 a step beyond the edge moves the camera by 10 a step,
    // under the shake; at the end the camera is where it would be without it.
    EXPECT_EQ(s.quake, 0);
    EXPECT_DOUBLE_EQ(sw.cam().x, cam0 + 4 + 50);
    EXPECT_DOUBLE_EQ(sw.cam().y, cam0);
}

TEST(StageCamera, QuakeAtABoundStillShows) {
    // With the camera at min_x 0 an offset of -1.3 leaves it at -1.3.
    StageWorld sw(800, 240);
    o_stage& s = sw.enter(1);
    s.set_quake(30);
    bool below = false;
    for (int i = 0; i < 29; ++i) {
        sw.step();
        EXPECT_DOUBLE_EQ(sw.cam().x, s.qx);
        EXPECT_DOUBLE_EQ(sw.cam().y, s.qy) << "max_y is 0 too";
        below = below || s.qx < 0;
    }
    EXPECT_TRUE(below);
}

TEST(StageCamera, QuakeWithoutLengthLastsAndARepeatRestartsTheAlarm) {
    StageWorld sw;
    o_stage& s = sw.enter(1);
    s.set_quake(0);
    sw.steps(500);
    EXPECT_EQ(s.quake, 1);
    EXPECT_EQ(s.alarm[o_stage::quake_alarm], -1);

    StageWorld again;
    o_stage& t = again.enter(1);
    t.set_quake(20);
    again.steps(10);
    t.set_quake(20);
    again.steps(19);
    EXPECT_EQ(t.quake, 1);
    again.step();
    EXPECT_EQ(t.quake, 0);
}
