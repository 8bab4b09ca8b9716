// The effects: how long each plays, where it draws, what it starts.
#include <gtest/gtest.h>
#include <cmath>
#include "core/common.h"
#include "player/effects.h"
#include "player_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// Steps until the effect is gone.
int lifetime(PlayerWorld& pw, Instance& e) {
    // The id is copied first so that the loop can ask the world whether the effect still exists
    // without touching e after its removal.
    const int id = e.id;
    int steps = 0;
    // The cap makes an effect that never goes return 1000 instead of hanging the run.
    while (pw.w().get(id) && steps < 1000) {
        pw.step();
        ++steps;
    }
    return steps;
}

}  // namespace

TEST(Effects, EachPlaysItsFramesOnceAtItsSpeedAndIsGone) {
    struct Case {
        int object;
        double depth, speed;
    };
    const Case cases[] = {{obj::o_eft00, 0, 0.4}, {obj::o_eft01, 3, 0.6}, {obj::o_eft04, 3, 0.8},
                          {obj::o_eft05, 3, 0.8}, {obj::o_eft08, 0, 0.6}, {obj::o_eft09, 3, 0.6},
                          {obj::o_eft14, 3, 0.5}};
    for (const Case& c : cases) {
        PlayerWorld pw;
        Instance* e = create(100, 100, c.object);
        EXPECT_EQ(e->depth, c.depth) << pw.w().objects().name(c.object);
        EXPECT_EQ(e->image_speed, c.speed);
        // The frame count comes from the loaded sprite, so the limits below follow the art.
        const double frames = double(pw.w().assets()->sprite(e->sprite_index)->frames.size());
        const int life = lifetime(pw, *e);
        // Its frames' worth of steps (the last partial step included).
        EXPECT_GE(life, int(std::floor(frames / c.speed))) << pw.w().objects().name(c.object);
        // Ten frames at speed 0.6, for example, need 16.67 steps, and any life from 16 to 18 would
        // pass.
        EXPECT_LE(life, int(std::ceil(frames / c.speed)) + 1) << pw.w().objects().name(c.object);
    }
}

TEST(Effects, TheHeroDeathFacesAsItWasToldAndPlaysOutsideTheView) {
    PlayerWorld pw;
    auto* e = create<o_eft00>(1000, 400);  // well outside the view
    e->init(-1);
    EXPECT_EQ(e->image_xscale, -1);
    EXPECT_GE(lifetime(pw, *e), 25);
}

TEST(Effects, TheFlashStepsThroughItsFrameListEveryTwoStepsThenGoes) {
    PlayerWorld pw;
    auto* e = create<o_eft03>(100, 100);
    const int id = e->id;
    std::vector<int> shown;
    // Twelve rounds are more than the ten expected, so an effect that stays too long shows up as a
    // longer list.
    for (int i = 0; i < 12 && pw.w().get(id); ++i) {
        // The frame is read before the step, so the first entry is the one shown at creation.
        shown.push_back(int(e->image_index));
        pw.step();
    }
    // Frames 0, 1, 2, 1, 3 for two steps each: the tenth step removes the effect.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 2, 2, 1, 1, 3, 3}));
    EXPECT_EQ(pw.w().get(id), nullptr);
}

TEST(Effects, TheLargeExplosionSoundsOnceForTwoMadeTogether) {
    PlayerWorld pw;
    pw.step();
    create(100, 100, obj::o_eft04);
    create(120, 100, obj::o_eft04);
    const std::vector<int> s = pw.sounds();
    EXPECT_EQ(std::count(s.begin(), s.end(), snd_boom), 2);
    EXPECT_EQ(pw.mixer.voice_count(), 1);  // the second restarted the first
}

TEST(Effects, TheMuzzleFlashFiresItsShotWhenItEndsAsItWasGiven) {
    PlayerWorld pw;
    auto* e = create<o_eft13>(120, 80);
    e->init(-1, 3.5);
    EXPECT_EQ(e->depth, 3);
    // Only the running out matters here, not the count: the shot appears when the flash ends.
    lifetime(pw, *e);
    // This must stop the test when there is no shot, because the next line dereferences what it
    // finds.
    ASSERT_EQ(pw.count(obj::o_blt_e47), 1);
    auto& shot = dynamic_cast<FixtureAimedShot&>(*pw.w().find(obj::o_blt_e47, 0));
    EXPECT_EQ(shot.x, 120);
    EXPECT_EQ(shot.y, 80);
    EXPECT_EQ(shot.given_xd, -1);
    EXPECT_EQ(shot.given_spd, 3.5);
}
