// The ending on the game's data: its texts, its music, and the way back to
// the title on two quick Start presses with the game state reset.
#include <gtest/gtest.h>
#include "frontend/o_end.h"
#include "frontend/o_title.h"
#include "frontend/screen.h"
#include "frontend_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// The ending reached after a two-player game with some deaths.
struct Ending : FrontEnd {
    Ending() : FrontEnd(r_end, 2) { arrive(); }
    // The game state of the end of a long game, as the ending finds it.
    void arrive() {
        g().stage = 4;
        g().two = 1;
        g().death = 3;
        g().play = 1;
        g().ammo = {30, 12};
        g().lv = {2, 1};
        g().hp = {5, 2};
        w().start(r_end);  // entered as a room change would
        step();
    }
    o_end& end() { return only<o_end>(); }
};

}  // namespace

TEST(Ending, ShowsTheEndTheDeathCountAndTheThanks) {
    Ending f;
    const o_audio* audio = audio_ctrl();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->PrimaryTrack.snd, bgm_ending);
    f.expect_text("THE", 264, 40, c_red);
    f.expect_text("END", 288, 72, c_red);
    f.expect_text("Death:3", 200, 140, c_white);
    f.expect_text("感谢你的游玩！下个游戏再见！", 200, 182, c_lime);
    f.expect_text(credit_zh, 200, 200, c_cyan);
    f.expect_text(credit_en, 200, 216, c_yellow);

    f.g().death = 0;
    f.step();
    f.expect_text("Death:0", 200, 140, c_white);
}

TEST(Ending, CreateEndsPlaySoStartNeverPauses) {
    FrontEnd f(r_end);
    f.g().play = 1;
    f.w().start(r_end);  // entered again, as a room change would
    EXPECT_EQ(f.g().play, 0);
    f.tap(k_enter);
    EXPECT_EQ(f.only<o_end>().step, 1);
    EXPECT_FALSE(game_ctrl()->pause);
}

TEST(Ending, LeavesOnlyWhenTheSecondStartComesBeforeTheWindowCloses) {
    // Steps from the first Start to the second.
    const struct {
        int gap;
        bool leaves;
    } cases[] = {
        {1, true},
        {15, true},
        {o_end::exit_window - 1, true},
        {o_end::exit_window, false},
        {o_end::exit_window + 1, false},
        {100, false},
    };
    Ending f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        f.arrive();
        f.tap(k_enter);
        EXPECT_EQ(f.end().step, 1);
        f.step(c.gap - 1);
        EXPECT_EQ(f.end().step, c.gap <= o_end::exit_window ? 1 : 0) << "armed for the window only";
        f.tap(k_enter);
        if (c.leaves) {
            EXPECT_EQ(f.w().room(), r_title);
            continue;
        }
        // The late press arms the return again, and a quick third one leaves.
        ASSERT_EQ(f.w().room(), r_end);
        EXPECT_EQ(f.end().step, 1);
        EXPECT_EQ(f.g().death, 3);
        f.step(3);
        f.tap(k_enter);
        EXPECT_EQ(f.w().room(), r_title);
    }
}

TEST(Ending, SingleStartNeverLeaves) {
    Ending f;
    f.tap(k_enter);
    for (int i = 0; i < 200; ++i) {
        f.step();
        ASSERT_EQ(f.w().room(), r_end);
    }
    EXPECT_EQ(f.end().step, 0);
}

TEST(Ending, ReturnsToTheTitleWithTheGameStateReset) {
    Ending f;
    f.tap(k_enter);
    f.step(5);
    f.tap(k_enter);
    ASSERT_EQ(f.w().room(), r_title);
    const GameGlobals& g = f.g();
    EXPECT_EQ(g.stage, 0);
    EXPECT_EQ(g.two, 0);
    EXPECT_EQ(g.death, 0);
    EXPECT_EQ(g.play, 0);
    EXPECT_EQ(g.hp, (PerPlayer{8, 8}));
    EXPECT_EQ(g.ammo, (PerPlayer{0, 0}));
    EXPECT_EQ(g.lv, (PerPlayer{0, 0}));
    o_title& t = f.only<o_title>();
    EXPECT_EQ(t.step, o_title::prompt);
    EXPECT_EQ(audio_ctrl()->PrimaryTrack.snd, bgm_title);

    // The title plays on from there: a new one-player game at the first stage.
    f.step();
    f.tap(k_enter);
    f.step(o_title::menu_delay);
    f.tap(k_enter);
    f.step(o_title::start_delay);
    EXPECT_EQ(f.w().room(), r_cutscene);
    EXPECT_EQ(g.two, 0);
    EXPECT_EQ(g.stage, 0);
}
