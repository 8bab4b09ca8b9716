// The conveyor belts carry a standing hero and nothing else; the lamp's
// frame list.
#include <gtest/gtest.h>
#include "player/o_corvel.h"
#include "../player/player_fixture.h"
#include "stages/platforms.h"
#include "tb/asset_ids.h"

using namespace tb;
using namespace tb::test;

namespace {

// A belt of `tiles` tiles with its top on the fixture's floor row.
Instance& belt(PlayerWorld& pw, int object, double x, double tiles) {
    Instance* b = pw.w().create(object, x, PlayerWorld::floor_y);
    // One unit of scale is one 16-pixel tile, so 8 tiles from x 100 cover 100 to 227.
    b->image_xscale = tiles;
    return *b;
}

}  // namespace

TEST(Belts, CarryAStandingHeroHalfAPixelAStepTheirWay) {
    const struct {
        int object;
        double per_step;
    } cases[] = {
        {obj::o_plat00, -0.5}, {obj::o_plat00a, 0.5}, {obj::o_plat01, -0.5},
        {obj::o_plat01a, 0.5}, {obj::o_plat15, 0.5},
    };
    for (const auto& c : cases) {
        PlayerWorld pw;
        belt(pw, c.object, 100, 8);
        o_corvel& h = pw.hero(0, 164, PlayerWorld::stand_y);
        pw.step(20);
        EXPECT_DOUBLE_EQ(h.x, 164 + 20 * c.per_step) << pw.w().objects().name(c.object);
        EXPECT_DOUBLE_EQ(h.xspd, 0) << "its own speed stays";
    }
}

TEST(Belts, CarryNoHeroInTheAirOnAWallOrOffTheBeltAndNothingElse) {
    PlayerWorld pw;
    belt(pw, obj::o_plat00, 100, 8);
    o_corvel& jumper = pw.hero(0, 140, PlayerWorld::stand_y, "jump");
    jumper.yspd = 0;
    jumper.hang_time = 1e9;  // hangs at its height
    const double jx = jumper.x;
    Instance* item = pw.w().create(obj::o_item_hp, 180, PlayerWorld::stand_y);
    pw.step();
    EXPECT_DOUBLE_EQ(jumper.x, jx) << "not carried while in the air";
    EXPECT_DOUBLE_EQ(item->x, 180);

    PlayerWorld pw2;
    belt(pw2, obj::o_plat00, 100, 8);
    o_corvel& clinging = pw2.hero(0, 150, PlayerWorld::stand_y, "wall");
    pw2.step(5);
    EXPECT_DOUBLE_EQ(clinging.x, 150);
}

TEST(Belts, TwoBeltsUnderOneHeroAddUpAndAStoppedBeltCarriesNothing) {
    const struct {
        int left, right;
        double per_step;
    } cases[] = {
        {obj::o_plat00, obj::o_plat01, -1.0},  // equal: both carry
        {obj::o_plat00, obj::o_plat00a, 0.0},  // opposite: they cancel
    };
    for (const auto& c : cases) {
        PlayerWorld pw;
        belt(pw, c.left, 100, 2);                             // 100 .. 131
        belt(pw, c.right, 132, 2);                            // 132 .. 163
        o_corvel& h = pw.hero(0, 132, PlayerWorld::stand_y);  // one foot edge on each
        pw.step();
        EXPECT_DOUBLE_EQ(h.x, 132 + c.per_step);
    }
    PlayerWorld pw;
    auto& b = static_cast<o_plat00&>(belt(pw, obj::o_plat01, 100, 8));
    o_corvel& h = pw.hero(0, 164, PlayerWorld::stand_y);
    b.spd = 0;
    b.image_speed = 0;
    const double frame = b.image_index;
    pw.step(10);
    EXPECT_DOUBLE_EQ(h.x, 164);
    EXPECT_DOUBLE_EQ(b.image_index, frame);
}

// One foot point on the belt is enough, up to the belt's far edge: a one-tile belt
// at 32 covers 32 up to 48, so the left foot (x - 5) is carried while it is short of 48;
// the right foot (x + 5) of a hero on a belt at 48 while it is at 48 or more.
TEST(Belts, CarryAHeroWithOneFootOverTheBeltToTheBeltsEdge) {
    const struct {
        int object;
        double belt_x, hero_x, stops_at;
    } cases[] = {
        {obj::o_plat00a, 32, 48.5, 53},   // rightwards, off the last column
        {obj::o_plat00, 48, 47.5, 42.5},  // leftwards, off the first column
    };
    for (const auto& c : cases) {
        PlayerWorld pw;
        pw.floor();
        belt(pw, c.object, c.belt_x, 1);
        o_corvel& h = pw.hero(0, c.hero_x, PlayerWorld::stand_y);
        pw.step(40);
        EXPECT_DOUBLE_EQ(h.x, c.stops_at) << pw.w().objects().name(c.object);
    }
}

TEST(Belts, AHeroCarriedIntoAWallEndsFlush) {
    PlayerWorld pw;
    belt(pw, obj::o_plat00a, 100, 8);
    Instance* w = pw.wall(200, 150, 16, 48);  // its left edge at 200
    o_corvel& h = pw.hero(0, 190, PlayerWorld::stand_y);
    pw.step(30);
    EXPECT_DOUBLE_EQ(h.x + h.hw, w->bbox_left() - 1) << "against the wall's first column, not in it";
}

TEST(PlatformLooks, TheLampShowsItsFrameListEverySixStepsAndRepeats) {
    PlayerWorld pw;
    Instance* lamp = pw.w().create(obj::o_plat11, 50, 50);
    const std::vector<std::pair<int, int>> expected{{1, 0},  {7, 1},  {13, 2}, {19, 0}, {25, 1}, {31, 3},
                                                    {37, 1}, {43, 2}, {49, 1}, {55, 2}, {61, 0}, {67, 1},
                                                    {73, 2}, {79, 3}, {85, 0}, {91, 1}};
    int step = 0;
    for (const auto& [at, frame] : expected) {
        pw.step(at - step);
        step = at;
        EXPECT_DOUBLE_EQ(lamp->image_index, frame) << "step " << at;
    }
}
