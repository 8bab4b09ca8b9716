// The stage 1 boss's shots on the game's data: the dart, the bomb and the
// explosion it bursts into.
#include <gtest/gtest.h>
#include "boss_room_fixture.h"
#include "enemies/o_blt_e02.h"
#include "enemies/o_blt_e06.h"
#include "enemies/o_straight_shot.h"

using namespace tb;
using namespace tb::test;

namespace {

// Room 6 without its boss: only the floor and the heroes.
struct ShotRoom : Room6 {
    // Room 6 comes with its boss, which has to go before the first step: what the tests below
    // count and time must come from the shots they make themselves.
    ShotRoom() { w().destroy(the_boss()); }
};

}  // namespace

TEST(BossShots, TheDartFliesAsItIsToldThroughWallsAndGoesOutsideTheView) {
    ShotRoom r;
    // Never aimed, this one stays as a control: at the end it must still exist at x 200, which
    // shows that the other dart's motion comes from its aim call.
    auto* still = create<o_straight_shot>(200, 50, obj::o_blt_e05);
    EXPECT_DOUBLE_EQ(still->ap, 1);
    EXPECT_DOUBLE_EQ(still->delay, 0);
    auto* dart = create<o_straight_shot>(200, 200, obj::o_blt_e05);
    // 250 degrees points down and a little left, as y grows downward. At 9 pixels a step that is
    // about 8.46 down, so after four steps y is near 233.8, past the 224 checked below.
    dart->aim(-1, 250, 9);
    EXPECT_EQ(dart->xd, -1);
    EXPECT_DOUBLE_EQ(dart->image_angle, 250);
    EXPECT_DOUBLE_EQ(dart->direction, 250);
    r.step();
    EXPECT_NEAR(dart->x, 200 + lengthdir_x(9, 250), 1e-9);
    EXPECT_NEAR(dart->y, 200 + lengthdir_y(9, 250), 1e-9);
    r.step(3);
    EXPECT_TRUE(r.w().exists(dart->id)) << "on through the floor";
    EXPECT_GT(dart->y, 224);
    ASSERT_GT(r.until([&] { return !r.w().exists(dart->id); }, 60), 0);
    EXPECT_DOUBLE_EQ(still->x, 200) << "no speed without init";
    EXPECT_TRUE(r.w().exists(still->id));
}

TEST(BossShots, TheBombBurstsIntoFiveExplosionsOnTheFirstWallHoweverNarrow) {
    ShotRoom r;
    Instance* ledge = create(196, 120, obj::o_wall);
    ledge->image_xscale = 10.0 / 8;  // 10 pixels wide, in the walls' 8-pixel units
    auto* bomb = create<o_blt_e06>(200, 100);
    EXPECT_DOUBLE_EQ(bomb->speed, 2);
    EXPECT_DOUBLE_EQ(bomb->direction, 270);
    EXPECT_DOUBLE_EQ(bomb->image_speed, 0.6);
    NewInstances blasts(r.w(), obj::o_blt_e02);
    // The height is copied while the bomb exists, because its pointer must not be read once it is
    // gone. The last copy is therefore one step old, and the 2 pixels of the final fall are added
    // in the check.
    double y = bomb->y;
    const int id = bomb->id;
    ASSERT_GT(r.until(
                  [&] {
                      if (r.w().exists(id)) y = bomb->y;
                      return !r.w().exists(id);
                  },
                  40),
              0);
    EXPECT_TRUE(r.sounded("snd_boom"));
    const auto made = blasts.fresh();
    ASSERT_EQ(made.size(), 5u);
    // The order matters as well as the places: the centre first, then 24 pixels to the left and
    // right, then 48.
    const std::vector<double> xs{200, 176, 224, 152, 248};
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_DOUBLE_EQ(made[i]->x, xs[i]) << i;
        EXPECT_DOUBLE_EQ(made[i]->y, y + 2) << "at the height it fell to in its last step";
    }
}

TEST(BossShots, TheExplosionPlaysOnceWhereItIsMadeEvenOutsideTheView) {
    ShotRoom r;
    auto* inside = create<o_blt_e02>(200, 100);
    auto* outside = create<o_blt_e02>(600, 100);
    EXPECT_DOUBLE_EQ(inside->image_speed, 0.8);
    EXPECT_DOUBLE_EQ(inside->ap, 1);
    EXPECT_DOUBLE_EQ(inside->delay, 0) << "a hero's missile passes through";
    EXPECT_EQ(inside->normal, 1);
    // Both explosions were made together, so they must also end together. Nine steps in, the outer
    // one still exists, and it has to be gone by the time the inner one is.
    r.step(9);
    EXPECT_TRUE(r.w().exists(outside->id)) << "left alone outside the view";
    EXPECT_DOUBLE_EQ(inside->x, 200);
    ASSERT_GT(r.until([&] { return !r.w().exists(inside->id); }, 10), 0);
    EXPECT_FALSE(r.w().exists(outside->id));
}
