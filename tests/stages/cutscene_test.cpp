// The stage card: its jingle, the refill, the growing text and the room it enters.
#include <gtest/gtest.h>

#include <algorithm>
#include "core/globals.h"
#include "stage_world.h"
#include "stages/o_cutscene.h"
#include "tb/asset_ids.h"

namespace tb::stagetest {
namespace {

o_cutscene* card() { return dynamic_cast<o_cutscene*>(instance_find(obj::o_cutscene, 0)); }

TEST(StageCard, ShowsTheStageAndEntersItsFirstRoomAfter140Steps) {
    const int first_rooms[] = {r_stage0a, r_stage1a, r_stage2a, r_stage3a, r_stage4a};
    for (int stage = 0; stage < 5; ++stage) {
        SCOPED_TRACE(stage);
        StageWorld sw(true);
        sw.enter(r_title);
        globals().stage = stage;
        sw.w().room_goto(r_cutscene);
        sw.step();
        ASSERT_EQ(sw.w().room(), r_cutscene);
        // The step before the loop carries out the room change, so these 139 bring the steps that
        // end on the card to 140. The step taken after the texts are read, the 141st, must end in
        // the stage's first room.
        for (int i = 1; i < 140; ++i) {
            sw.step();
            ASSERT_EQ(sw.w().room(), r_cutscene) << "step " << i;
        }
        const auto& texts = sw.texts();
        // The globals count stages from 0 and the card from 1, so stage 0 looks for STAGE 1.
        const std::string want = "STAGE " + std::to_string(stage + 1);
        auto it = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text == want; });
        ASSERT_NE(it, texts.end()) << want;
        EXPECT_EQ(it->x, 200);
        EXPECT_EQ(it->y, 108);
        EXPECT_EQ(it->colour, 16777215u);
        EXPECT_FALSE(it->gui);
        sw.step();
        EXPECT_EQ(sw.w().room(), first_rooms[stage]);
    }
}

TEST(StageCard, RefillsBothPlayersStopsThePauseAndPlaysTheJingle) {
    StageWorld sw;
    sw.enter(r_title);
    GameGlobals& g = globals();
    // The start values differ and one is below zero, so ending at 8 each shows that the refill
    // sets hp rather than adding to it.
    g.hp = {1, -2};
    g.endu = {3, 4};
    g.play = 1;
    sw.w().room_goto(r_cutscene);
    sw.step();  // the card's create runs in the room change, then its first step
    EXPECT_EQ(g.hp, (PerPlayer{8, 8})) << "both players, in one-player mode too";
    EXPECT_EQ(g.endu, (PerPlayer{0, 0}));
    EXPECT_EQ(g.play, 0);
    const auto started = sw.mixer().started();
    EXPECT_NE(std::find(started.begin(), started.end(), snd_stage), started.end());
}

TEST(StageCard, TheTextGrowsFromADotToDoubleSize) {
    StageWorld sw;
    sw.enter(r_cutscene);
    ASSERT_NE(card(), nullptr);
    EXPECT_DOUBLE_EQ(card()->fz, 0.04);
    sw.step();
    EXPECT_NEAR(card()->fz, 0.08, 1e-9) << "the first drawn scale";
    // At 0.04 a step from 0.04, the scale is 1.96 after these 48 steps and reaches 2 on the next.
    sw.steps(47);
    EXPECT_LT(card()->fz, 2 - 1e-6);
    sw.step();  // the 49th step
    EXPECT_NEAR(card()->fz, 2, 1e-9);
    // This makes 99 steps in all, short of the 140 the card lasts, so card() still finds it.
    sw.steps(50);
    EXPECT_NEAR(card()->fz, 2, 1e-9) << "and stays";
}

}  // namespace
}  // namespace tb::stagetest
