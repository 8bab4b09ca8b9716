// The rooms' creation code, read from the room data, takes effect in the real
// rooms: the factory floor's emitters hold their first cycle, the dungeon's
// lights run backwards, and it all runs again when a room starts over.
#include <gtest/gtest.h>

#include "enemies/o_blt_e08.h"
#include "enemies/o_blt_e20.h"
#include "enemies/o_blt_e35.h"
#include "stages/platforms.h"
#include "support/game_room.h"

namespace tb {
namespace {

TEST(CreationCode, TheFactoryFloorsEmittersHoldTheirFirstCycleSixtyStepsAndTheBeamKeepsItsWait) {
    test::GameRoom room(r_stage1a, 1, 3);
    World& w = room.w();
    ASSERT_EQ(w.count(obj::o_blt_e08_hat), 1);
    ASSERT_EQ(w.count(obj::o_blt_e20_hat), 1);
    ASSERT_EQ(w.count(obj::o_blt_e36_hat), 1);
    auto& acid = room.nth<o_blt_e08_hat>(obj::o_blt_e08_hat, 0);
    auto& beam = room.nth<o_blt_e35_hat>(obj::o_blt_e36_hat, 0);
    auto& drip = room.nth<o_blt_e20_hat>(obj::o_blt_e20_hat, 0);
    for (const Instance* e : {static_cast<const Instance*>(&acid), static_cast<const Instance*>(&beam),
                              static_cast<const Instance*>(&drip)})
        EXPECT_EQ(e->alarm[0], 60) << e->object_index;
    EXPECT_EQ(beam.wait, o_blt_e35_hat::default_wait);  // one argument: the wait stays 120

    room.step(59);
    EXPECT_FALSE(acid.visible);
    EXPECT_EQ(w.count(obj::o_blt_e36), 0);
    EXPECT_EQ(w.count(obj::o_blt_e20), 0);
    room.step();
    EXPECT_TRUE(acid.visible);  // the drip begins to swell
    EXPECT_EQ(w.count(obj::o_blt_e36), 1);
    EXPECT_EQ(w.count(obj::o_blt_e20), 1);
    EXPECT_EQ(beam.alarm[0], o_blt_e35_hat::default_wait);
}

TEST(CreationCode, TheDungeonsNineLightsRunBackwardsAtHalfSpeedFromTheirFirstStep) {
    test::GameRoom room(r_stage2b, 1, 3);
    World& w = room.w();
    ASSERT_EQ(w.count(obj::o_plat10), 9);
    for (int i = 0; i < 9; ++i) {
        const Instance& light = *w.find(obj::o_plat10, i);
        EXPECT_DOUBLE_EQ(light.image_speed, -0.5) << i;  // the create handler's 0.6 replaced
        EXPECT_DOUBLE_EQ(light.image_index, 0) << i;
    }
    room.step();
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(w.find(obj::o_plat10, i)->image_index, 3.5) << i;
}

TEST(CreationCode, RunsAgainWhenTheRoomStartsOver) {
    test::GameRoom room(r_stage1a, 1, 3);
    room.step(30);
    room.w().start(r_stage1a);  // the room again, as a replay after a death enters it
    EXPECT_EQ(room.w().find(obj::o_blt_e20_hat, 0)->alarm[0], 60);
    EXPECT_EQ(room.w().count(obj::o_blt_e20_hat), 1);
}

}  // namespace
}  // namespace tb
