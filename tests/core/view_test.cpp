/*
 * Checks the camera's position and the tests that relate an enemy to the view: clamping,
 * visibility, entry from a side and facing. Most cases sit exactly on an edge, because the
 * functions differ in whether touching counts. Apart from the plain camera test, they share a
 * ViewWorld, which fixes the view and moves one enemy from case to case.
 */
#include <gtest/gtest.h>
#include "core/camera.h"
#include "core/main.h"
#include "core_fixture.h"

using namespace tb;
using namespace tb::test;

// The enemy's box (spr_body) runs from x - 5 to x + 4 and from y - 27 to y.
// The view is at (100, 50) throughout: columns 100..500, rows 50..290.

namespace {

// A core world with its view at (100, 50) and one enemy, put where a case asks.
struct ViewWorld {
    // The fixture must stay declared first, since the enemy's initialiser creates it in that
    // world.
    CoreFixture f;
    TestEnemy& e = f.make<TestEnemy>(n_enemy, 0, 0);
    ViewWorld() { cam_set_pos(100, 50); }
    // Moves the one shared enemy, so other fields keep what the last case left in them. Both
    // coordinates are set anew because x_in_cam writes to x.
    TestEnemy& at(double x, double y) {
        e.x = x;
        e.y = y;
        return e;
    }
};

}  // namespace

TEST(Camera, PositionAndVerticalShift) {
    CoreFixture f;
    cam_set_pos(0, 0);
    EXPECT_EQ(cam_x(), 0);
    EXPECT_EQ(cam_y(), 0);
    cam_set_pos(100, 50);
    cam_y_add(-20);
    EXPECT_EQ(cam_x(), 100);
    EXPECT_EQ(cam_y(), 30);
}

TEST(Camera, XInCamClampsTheOriginAndReportsTheLimit) {
    struct Case {
        double x;
        double end_x;
        int result;
    };
    // With margin 8 the limits are 100 + 8 = 108 and 500 - 8 = 492, applied to the origin and not
    // to the box. The result is 1 at the left limit, -1 at the right and 0 between. The last case
    // is within the tolerance of the limit, so it is reported, yet x is not rewritten.
    const Case cases[] = {{50, 108, 1},  {600, 492, -1}, {300, 300, 0},
                          {108, 108, 1}, {492, 492, -1}, {108.000005, 108.000005, 1}};
    ViewWorld v;
    for (const Case& c : cases) {
        TestEnemy& e = v.at(c.x, 100);
        EXPECT_EQ(x_in_cam(e, 8), c.result) << c.x;
        EXPECT_DOUBLE_EQ(e.x, c.end_x) << c.x;
    }
}

TEST(ViewTests, InViewExcludesTouchingAndWidensOnlySideways) {
    struct Case {
        const char* what;
        double x, y, margin;
        bool in;
    };
    // clang-format off
    const Case cases[] = {
        {"inside", 300, 150, 0, true},
        {"right edge on the view's left edge", 96, 150, 0, false},
        {"the same with margin 8", 96, 150, 8, true},
        {"left edge on the view's right edge", 505, 150, 0, false},
        {"the same with margin 8", 505, 150, 8, true},
        {"a pixel into the left", 96.5, 150, 0, true},
        {"bottom on the view's top edge", 300, 50, 0, false},
        {"10 above, margin 24", 300, 40, 24, false},
        {"top on the view's bottom edge", 300, 317, 24, false},
    };
    // clang-format on
    ViewWorld v;
    // At x = 96 the box ends at 100, which only touches the view; margin 8 moves that limit to 92
    // and lets it in. At y = 40 a margin of 24 would do the same if it also applied vertically.
    for (const Case& c : cases) EXPECT_EQ(in_view(v.at(c.x, c.y), c.margin), c.in) << c.what;
}

TEST(ViewTests, IsComeByEntryTest) {
    // Here touching counts as still outside, so x = 96 fails entry 0 but passes entry 1, with no
    // gap between them. A side entry also needs the enemy level with the view, and entry 3 needs
    // it within the columns.
    struct Case {
        const char* what;
        int in;
        double x, y;
        bool come;
    };
    // clang-format off
    const Case cases[] = {
        {"0: in view", 0, 300, 150, true},
        {"0: touching the left edge is outside", 0, 96, 150, false},
        {"1: right edge on the view's left edge", 1, 96, 150, true},
        {"1: far to the left", 1, -5000, 150, true},
        {"1: a pixel into the view", 1, 97, 150, false},
        {"1: left but above the view", 1, 50, 20, false},
        {"1: left, bottom on the view's top row", 1, 50, 50, true},
        {"2: left edge on the view's right edge", 2, 505, 150, true},
        {"2: inside", 2, 300, 150, false},
        {"3: bottom on the view's top edge", 3, 300, 50, true},
        {"3: above but left of the view", 3, 50, 20, false},
        {"3: inside", 3, 300, 150, false},
        {"other: within the columns, top above the bottom", 7, 300, 1000, false},
        {"other: within the columns", 7, 300, 317, true},
    };
    // clang-format on
    ViewWorld v;
    for (const Case& c : cases) {
        TestEnemy& e = v.at(c.x, c.y);
        e.in = c.in;
        // Without an argument the entry comes from the enemy's own field; passing the same value
        // must give the same answer.
        EXPECT_EQ(is_come(e), c.come) << c.what;
        EXPECT_EQ(is_come(e, c.in), c.come) << c.what;
    }
}

TEST(ViewTests, ViewDirFacesTheMiddle) {
    ViewWorld v;
    TestEnemy& e = v.at(300, 100);
    view_dir(e);
    // The middle is 100 + 400 / 2 = 300. An enemy there counts as being on the right and faces
    // left, so the scale is never 0.
    EXPECT_EQ(e.image_xscale, -1);  // exactly at the middle
    e.x = 299;
    view_dir(e);
    EXPECT_EQ(e.image_xscale, 1);
    e.x = 299.999995;  // within the tolerance of the middle
    view_dir(e);
    EXPECT_EQ(e.image_xscale, -1);
}
