// The section frame on the game's own rooms: how a room starts, how its
// phases wait for every hero and move the bounds, and how the exit ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include "core/animation.h"
#include "controllers/o_audio.h"
#include "core/camera.h"
#include "core/globals.h"
#include "enemies/o_bullet_e.h"
#include "enemies/o_enemy.h"
#include "player/o_player.h"
#include "stage_world.h"
#include "stages/sections.h"
#include "tb/asset_ids.h"

namespace tb::stagetest {
namespace {

// Throws instead of returning null, so a test that enters a room without an ordinary section stops
// with a clear message. The reference belongs to the current room's section; fetch it again after
// a room change.
const OrdinarySection& section_of(StageWorld& sw) {
    auto* s = dynamic_cast<const OrdinarySection*>(sw.stage());
    if (!s) throw std::runtime_error("no ordinary section in this room");
    return *s;
}

// Every gameplay room starts its music and its heroes where its table says.
struct RoomStart {
    // One room's expected start: x and y are for hero 0, and state is the animation name both
    // heroes begin in.
    int room;
    int music;
    double x, y;
    const char* state;
};

TEST(SectionStart, EveryRoomPlaysItsMusicAndPlacesItsHeroes) {
    // clang-format off
    const RoomStart rooms[] = {
        {r_stage0a, bgm_stage0, 104, 191, "appear"}, {r_stage0b, bgm_stage0, 144, 575, "stand"},
        {r_stage0c, bgm_boss, 88, 207, "stand"},     {r_stage1a, bgm_stage1, 80, 431, "stand"},
        {r_stage1b, bgm_stage1, 80, 1183, "stand"},  {r_stage1c, bgm_stage1, 56, 127, "stand"},
        {r_stage1d, bgm_boss, 56, 175, "stand"},     {r_stage2a, bgm_stage2, 56, 143, "stand"},
        {r_stage2b, bgm_stage2, 112, 96, "fall"},    {r_stage2c, bgm_stage2, 80, 1855, "stand"},
        {r_stage2d, bgm_boss, 80, 207, "stand"},     {r_stage3a, bgm_stage3, 56, 191, "stand"},
        {r_stage3b, bgm_stage3, 56, 143, "stand"},   {r_stage3c, bgm_stage3, 48, 143, "stand"},
        {r_stage3d, bgm_boss, 88, 207, "stand"},     {r_stage4a, bgm_stage0, 64, 1887, "stand"},
        {r_stage4b, bgm_boss, 88, 191, "stand"},     {r_stage4c, bgm_boss, 88, 191, "stand"},
    };
    // clang-format on
    for (const RoomStart& r : rooms) {
        SCOPED_TRACE(r.room);
        StageWorld sw;
        sw.enter(r.room, 2);
        ASSERT_NE(audio_ctrl(), nullptr);
        EXPECT_EQ(audio_ctrl()->PrimaryTrack.snd, r.music);
        EXPECT_EQ(globals().back_room, r.room);
        EXPECT_EQ(globals().play, 1);
        ASSERT_EQ(sw.heroes(), 2);
        for (int n = 0; n < 2; ++n) {
            const Actor* h = sw.hero(n);
            // Each further hero starts 24 pixels to the left: in r_stage0a hero 0 is at 104 and
            // hero 1 at 80.
            EXPECT_EQ(h->xstart, r.x - 24 * n);
            EXPECT_EQ(h->ystart, r.y);
            EXPECT_EQ(h->image_xscale, 1);
            EXPECT_EQ(h->anim, r.state);
        }
        // The table has no boss column, so the boss track marks those rooms. They start locked and
        // with larger ammo and level additions than ordinary rooms.
        const bool boss = r.music == bgm_boss;
        EXPECT_EQ(sw.stage()->lock, boss ? 1 : 0);
        EXPECT_EQ(sw.stage()->ammo_add, boss ? 50 : 20);
        EXPECT_EQ(sw.stage()->lv_add, boss ? 1 : 0);
    }
}

TEST(SectionStart, TheNextRoomOfTheStageKeepsItsMusicPlaying) {
    StageWorld sw;
    sw.enter(r_stage1a);
    // The sound number would be the same even if the track were restarted, so the playing instance
    // is compared instead.
    const int inst = audio_ctrl()->PrimaryTrack.inst;
    sw.w().room_goto(r_stage1b);
    sw.step();
    EXPECT_EQ(sw.w().room(), r_stage1b);
    EXPECT_EQ(audio_ctrl()->PrimaryTrack.inst, inst) << "the same voice plays on";
}

TEST(SectionStart, TheViewStartsAtTheCornerOfTheStartingBounds) {
    // (min_x, min_y) in rooms 7 and 9, (min_x, max_y) in the others that place it.
    for (int room : {r_stage0b, r_stage1a, r_stage1b, r_stage1c, r_stage2c, r_stage4a}) {
        SCOPED_TRACE(room);
        StageWorld sw;
        sw.enter(room);
        const o_stage& s = *sw.stage();
        // Rooms 7 and 9 are r_stage1a and r_stage1c; they start at the top of their bounds, the
        // others at the bottom.
        const bool top = room == r_stage1a || room == r_stage1c;
        EXPECT_EQ(cam_x(), s.min_x);
        EXPECT_EQ(cam_y(), top ? s.min_y : s.max_y);
    }
}

// ---- the exit ----

TEST(SectionExit, LocksThenFadesThenChangesRoomSeventyStepsLater) {
    StageWorld sw;
    sw.enter(r_stage2a);  // exit: every hero at x 2800 or beyond
    sw.place(0, 2799, 335);
    sw.steps(3);
    ASSERT_EQ(sw.stage()->step, 0);
    sw.hero(0)->x = 2800;
    sw.step();  // step S: the exit passes
    const OrdinarySection& s = section_of(sw);
    ASSERT_EQ(s.step, 1);
    EXPECT_EQ(s.lock, 1);
    EXPECT_EQ(s.alarm[0], 30);
    EXPECT_EQ(s.alpha, 0);

    sw.hold(0, {1, false, false});
    for (int k = 1; k < 30; ++k) {
        sw.step();
        ASSERT_EQ(s.step, 1) << "S+" << k;
        EXPECT_EQ(sw.hero(0)->x, 2800) << "S+" << k << ": the heroes read no input";
    }
    EXPECT_EQ(s.alpha, 0);
    sw.step();  // S+30: Alarm 0 and the fade's first step
    EXPECT_EQ(s.step, 2);
    EXPECT_NEAR(s.alpha, 0.03, 1e-9);
    for (int k = 31; k < 70; ++k) {
        sw.step();
        ASSERT_EQ(sw.w().room(), r_stage2a) << "S+" << k;
    }
    EXPECT_NEAR(sw.stage()->alpha, 1.2, 1e-9) << "40 fade steps are not above 1.2";
    sw.step();  // S+70
    EXPECT_EQ(sw.w().room(), r_stage2b);
    EXPECT_EQ(globals().stage, 0) << "an ordinary room does not change the stage";
}

TEST(SectionExit, StopsEveryHeroAndEndsItsInvincibility) {
    StageWorld sw;
    sw.enter(r_stage2a);
    sw.place(0, 2790, 335);
    sw.hold(0, {1, false, false});
    auto& hero = dynamic_cast<o_player&>(*sw.hero(0));
    // Far more than the loop below could count down, so a zero afterwards can only come from the
    // exit.
    hero.miss_time = 100000;
    // The hero walks the last 10 pixels itself, so that it is moving when the exit passes. The
    // limit of 40 steps turns a hero that never arrives into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 40 && sw.stage()->step == 0; ++i) sw.step();
    ASSERT_EQ(sw.stage()->step, 1);
    EXPECT_EQ(hero.anim, "stand") << "a walking hero stands still at the exit";
    EXPECT_EQ(hero.miss_time, 0);
}

TEST(SectionExit, ClearsTheEnemiesThatCameInAndTheOrdinaryShots) {
    StageWorld sw;
    sw.enter(r_stage2a);
    sw.place(0, 2790, 335);
    World& w = sw.w();
    const int came_in = w.create(obj::o_enemy00, 2640, 335)->id;  // in view: it appears
    const int waiting = w.create(obj::o_enemy00, 300, 143)->id;   // far behind, never seen
    auto shot = [&](int normal) {
        auto* s = dynamic_cast<o_bullet_e*>(w.create(obj::o_bullet_e, 2700, 250));
        s->normal = normal;
        return s->id;
    };
    const int ordinary = shot(1), hazard = shot(0);
    sw.steps(2);
    ASSERT_NE(w.get(came_in), nullptr);
    ASSERT_EQ(dynamic_cast<o_enemy*>(w.get(came_in))->met, 1);
    ASSERT_EQ(dynamic_cast<o_enemy*>(w.get(waiting))->met, 0);
    ASSERT_NE(w.get(ordinary), nullptr);
    sw.hero(0)->x = 2800;
    sw.step();
    ASSERT_EQ(sw.stage()->step, 1);
    EXPECT_EQ(w.get(came_in), nullptr);
    EXPECT_NE(w.get(waiting), nullptr) << "an enemy that has not appeared stays";
    EXPECT_EQ(w.get(ordinary), nullptr);
    EXPECT_NE(w.get(hazard), nullptr) << "a hazard stays";
}

TEST(SectionExit, ThresholdsCountWithinTheGamesTolerance) {
    struct Case {
        int room;
        double x, y;
        bool passes;
    };
    // clang-format off
    const Case cases[] = {
        {r_stage2a, 2799.9999, 335, false},    {r_stage2a, 2799.999995, 335, true}, {r_stage2a, 2800, 335, true},
        // The window of room 17 holds both ends; y must be strictly above 144.
        {r_stage3c, 360, 143, true},           {r_stage3c, 376, 143, true},         {r_stage3c, 376.5, 143, false},
        {r_stage3c, 359.5, 143, false},        {r_stage3c, 368, 143.9999, true},    {r_stage3c, 368, 143.999995, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.room << " at " << c.x << ", " << c.y);
        StageWorld sw;
        sw.enter(c.room);
        sw.steps(2);
        // Held in the air where the test is made: the section reads the position before the hero moves.
        sw.place(0, c.x, c.y);
        anim_destroy(*sw.hero(0));
        sw.step();
        // In both rooms the exit is phase 0, so step 1 means that it has passed.
        EXPECT_EQ(sw.stage()->step == 1, c.passes);
    }
}

// ---- two heroes ----

TEST(SectionTwoPlayers, EveryLivingHeroMustPassAndTheDeadDoNotCount) {
    StageWorld sw;
    sw.enter(r_stage2a, 2);
    sw.place(0, 2810, 335);
    sw.hero(1)->x = 2700;
    sw.hero(1)->y = 335;
    // Hero 0 is past the exit the whole time, so ten steps without a change show that one hero is
    // not enough.
    sw.steps(10);
    EXPECT_EQ(sw.stage()->step, 0) << "the second hero holds the exit back";
    sw.hero(1)->x = 2805;
    sw.step();
    EXPECT_EQ(sw.stage()->step, 1);

    // A second world for the other way out of the wait: the hero that lags behind is removed
    // instead of moved up.
    StageWorld alone;
    alone.enter(r_stage2a, 2);
    alone.place(0, 2810, 335);
    alone.hero(1)->x = 2700;
    alone.steps(5);
    ASSERT_EQ(alone.stage()->step, 0);
    alone.w().destroy(*alone.hero(1));
    alone.step();
    EXPECT_EQ(alone.stage()->step, 1) << "the survivor alone opens the exit";
}

TEST(SectionTwoPlayers, NoHeroLeftStopsThePhasesAndTheFade) {
    StageWorld sw;
    sw.enter(r_stage2a);
    sw.place(0, 2810, 335);
    sw.step();
    ASSERT_EQ(sw.stage()->step, 1);
    sw.w().destroy(*sw.hero(0));
    // More than the 70 steps an exit normally takes, so the room would have changed if the fade
    // had run without a hero.
    sw.steps(80);
    EXPECT_EQ(sw.w().room(), r_stage2a);
    EXPECT_EQ(sw.stage()->step, 2) << "the alarm still counts";
    EXPECT_EQ(sw.stage()->alpha, 0) << "but no fade step runs";
}

// ---- bounds ----

TEST(SectionBounds, ABoundEasesFourPixelsAStepAndStopsAtItsTarget) {
    StageWorld sw;
    sw.enter(r_stage1a);  // phase 1: min_x rises to 768
    sw.place(0, 900, 431);
    cam_set_pos(660, 240);
    sw.step();
    ASSERT_EQ(cam_x(), 660);
    sw.hero(0)->x = 912;
    sw.step();  // phase 0 passes: min_x = the view's x
    const o_stage& s = *sw.stage();
    ASSERT_EQ(s.step, 1);
    EXPECT_EQ(s.min_x, 660);
    EXPECT_EQ(s.min_y, 0);
    for (int k = 1; k <= 30; ++k) {
        sw.step();
        ASSERT_EQ(s.min_x, std::min(660.0 + 4 * k, 768.0)) << k;
        EXPECT_GE(cam_x(), s.min_x);
    }
}

TEST(SectionBounds, ARisingBoundAlreadyBeyondItsTargetStays) {
    StageWorld sw;
    sw.enter(r_stage1a);
    sw.place(0, 1100, 431);
    cam_set_pos(860, 240);
    sw.step();
    sw.step();  // phase 0 passes with the view right of 768
    ASSERT_EQ(sw.stage()->step, 1);
    const double frozen = sw.stage()->min_x;
    ASSERT_GT(frozen, 768);
    sw.steps(10);
    EXPECT_EQ(sw.stage()->min_x, frozen);
}

TEST(SectionBounds, AnEasingStopsWhereItGotToWhenItsPhasePasses) {
    StageWorld sw;
    sw.enter(r_stage1b);  // phase 1: min_x rises to 448, then max_y falls to 720
    sw.place(0, 560, 895);
    cam_set_pos(304, 870);
    sw.step();
    sw.step();  // phase 0 passes: max_y = the view's y
    const o_stage& s = *sw.stage();
    ASSERT_EQ(s.step, 1);
    const double start = s.max_y;
    sw.steps(10);
    EXPECT_EQ(s.max_y, start - 40);
    sw.place(0, 1320, 895);
    sw.step();  // phase 1 passes
    ASSERT_EQ(s.step, 2);
    const double left = s.max_y;
    EXPECT_GT(left, 720);
    sw.steps(20);
    EXPECT_EQ(s.max_y, left) << "no phase moves it any more";
}

TEST(SectionBounds, EachStepRunsOnePhase) {
    StageWorld sw;
    sw.enter(r_stage2b);  // phase 0: x >= 592 and y >= 768; phase 1 (exit): x >= 1040 and y < 48
    sw.steps(2);
    // A hero meeting both tests at once passes only the first in this step.
    sw.place(0, 1100, 783);
    anim_destroy(*sw.hero(0));
    sw.step();
    ASSERT_EQ(sw.stage()->step, 1);
    EXPECT_EQ(sw.stage()->max_x, room_width() - 400);
    // The section reads the heroes before they move in a step.
    sw.hero(0)->x = 1100;
    sw.hero(0)->y = 47;
    sw.step();
    EXPECT_EQ(sw.stage()->step, 2);
}

TEST(SectionBounds, TheViewItselfOpensTheWayInRoomSixteen) {
    StageWorld sw;
    sw.enter(r_stage3b);  // phase 0 tests the view's x, not the heroes
    sw.steps(2);
    cam_set_pos(447, 0);
    sw.place(0, 600, 143);
    cam_set_pos(447, 0);
    sw.step();
    EXPECT_EQ(sw.stage()->step, 0);
    cam_set_pos(448, 0);
    sw.step();
    EXPECT_EQ(sw.stage()->step, 1);
    EXPECT_EQ(sw.stage()->min_x, 448);
    EXPECT_EQ(sw.stage()->max_y, 240);
}

}  // namespace
}  // namespace tb::stagetest
