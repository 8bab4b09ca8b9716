#include <algorithm>
// The hero's movement as a player drives it: jumping with its hang, falling,
// landing, the dashes, walking, crouching, the wall cling and kick, the drop-in.
#include <gtest/gtest.h>
#include <cmath>
#include "core/animation.h"
#include "player_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

struct Track {
    std::vector<double> y, yspd;
    std::vector<std::string> anim;
};

// Steps n times, recording the hero after each step.
Track run(PlayerWorld& pw, o_corvel& h, int n) {
    Track t;
    for (int i = 0; i < n; ++i) {
        pw.step();
        t.y.push_back(h.y);
        t.yspd.push_back(h.yspd);
        t.anim.push_back(h.anim);
    }
    return t;
}

bool started(const std::vector<int>& sounds, int snd) {
    return std::find(sounds.begin(), sounds.end(), snd) != sounds.end();
}

// The hero of most cases: standing on the floor at x 100.
o_corvel& on_the_floor(PlayerWorld& pw) {
    pw.floor();
    return pw.hero(0, 100, PlayerWorld::stand_y);
}

// Jumps, rises for `rise` steps and presses the dash: an air dash from the step after.
void air_dash(PlayerWorld& pw, int rise) {
    pw.tap(0, Key::jump);
    pw.step(rise);
    pw.tap(0, Key::rush);
    pw.step();
}

}  // namespace

TEST(HeroJump, HeldRisesFor22StepsHangsAtTheTopThenFallsAndLandsHard) {
    PlayerWorld pw;
    o_corvel& h = on_the_floor(pw);
    pw.key(0, Key::jump, true);
    pw.step();  // the press: speed given, no move yet
    EXPECT_EQ(h.anim, "jump");
    EXPECT_DOUBLE_EQ(h.yspd, -4.6);
    EXPECT_EQ(h.double_, 1);
    EXPECT_TRUE(started(pw.sounds(), snd_jump));
    EXPECT_DOUBLE_EQ(h.y, PlayerWorld::stand_y);

    const Track t = run(pw, h, 100);
    const double top = PlayerWorld::stand_y - 50.6;
    // 22 rising steps, each 0.2 slower than the one before.
    for (int i = 0; i < 22; ++i) EXPECT_LT(t.y[i], i ? t.y[i - 1] : PlayerWorld::stand_y) << i;
    EXPECT_NEAR(t.y[21], top, 1e-9);
    // The top: reached in the 23rd step and held for three more.
    for (int i = 22; i < 26; ++i) {
        EXPECT_NEAR(t.y[i], top, 1e-9) << i;
        EXPECT_EQ(t.yspd[i], 0) << i;
        EXPECT_EQ(t.anim[i], "jump") << i;
    }
    // Gravity again in the fourth step after the top: the fall begins.
    EXPECT_NEAR(t.yspd[26], 0.2, 1e-9);
    EXPECT_NEAR(t.y[26], top + 0.2, 1e-9);
    EXPECT_EQ(t.anim[26], "fall");
    // The fall back down takes as long as the rise and lands hard (above 3 per step).
    int landed = -1;
    for (int i = 27; i < 100 && landed < 0; ++i)
        if (t.anim[i] == "land") landed = i;
    ASSERT_GT(landed, 0);
    // The fall covers the rise's 50.6 pixels in 21 steps; the 22nd finds the floor.
    EXPECT_EQ(landed, 26 + 22);
    EXPECT_DOUBLE_EQ(t.y[landed], PlayerWorld::stand_y);
    EXPECT_EQ(t.yspd[landed], 0);
    // The landing crouch, then the settle, then standing.
    EXPECT_EQ(t.anim[landed + 8], "stand3");
    EXPECT_EQ(t.anim[landed + 8 + 36], "stand");
}

TEST(HeroJump, ReleasedEarlyRisesShortAndStillHangs) {
    PlayerWorld pw;
    o_corvel& h = on_the_floor(pw);
    pw.tap(0, Key::jump);
    pw.step();
    const Track t = run(pw, h, 9);
    const std::vector<double> rising{-3.6, -2.6, -1.6, -0.6};
    for (size_t i = 0; i < rising.size(); ++i) EXPECT_NEAR(t.yspd[i], rising[i], 1e-9) << i;
    const double top = PlayerWorld::stand_y - (3.6 + 2.6 + 1.6 + 0.6);
    // The fifth step would have been +0.4: it is the top, held for that step and three more.
    for (int i = 4; i < 8; ++i) {
        EXPECT_EQ(t.yspd[i], 0) << i;
        EXPECT_NEAR(t.y[i], top, 1e-9) << i;
    }
    EXPECT_NEAR(t.yspd[8], 0.2, 1e-9);
    EXPECT_EQ(t.anim[8], "fall");
}

TEST(HeroJump, FallingIsCappedAtSixAndALongFallShowsTheFallLoop) {
    PlayerWorld pw;
    pw.wall(0, 460, 1600, 16);
    o_corvel& h = pw.hero(0, 100, 20, "fall");
    double top_speed = 0;
    std::vector<std::string> anims;
    for (int i = 0; i < 60; ++i) {
        // No stage controller here: keep the view on the hero, or it falls out of it and dies.
        camera_set_view_pos(0, std::clamp(h.y - 120, 0.0, 240.0));
        pw.step();
        top_speed = std::max(top_speed, h.yspd);
        anims.push_back(h.anim);
    }
    EXPECT_DOUBLE_EQ(top_speed, 6);
    EXPECT_EQ(anims[4], "fall");
    EXPECT_EQ(anims[5], "fall2");  // "fall" shows its frame for 6 steps
}

TEST(HeroGround, SteppingOffAnEdgeDropsOnePixelAndFallsWithTheAirDash) {
    PlayerWorld pw;
    pw.wall(0, PlayerWorld::floor_y, 100, 16);            // columns 0..99
    o_corvel& h = pw.hero(0, 104, PlayerWorld::stand_y);  // body from 99: still on the edge
    h.xspd = 0;
    pw.step();
    EXPECT_EQ(h.anim, "stand");
    h.x = 105.5;  // body from 100.5: no ground under it
    pw.step();
    EXPECT_EQ(h.anim, "fall");
    EXPECT_DOUBLE_EQ(h.y, PlayerWorld::stand_y + 1);
    EXPECT_DOUBLE_EQ(h.x, 105.5);
    EXPECT_EQ(h.double_, 1);
    EXPECT_EQ(h.force, 0);
}

TEST(HeroGround, WalkReachesFullSpeedAtOnceAndStopsAtOnce) {
    PlayerWorld pw;
    o_corvel& h = on_the_floor(pw);
    pw.key(0, Key::left, true);
    pw.step();
    EXPECT_EQ(h.anim, "walk");
    EXPECT_EQ(h.image_xscale, -1);
    EXPECT_DOUBLE_EQ(h.x, 98.5);
    pw.step(35);
    EXPECT_DOUBLE_EQ(h.x, 100 - 36 * 1.5);
    EXPECT_EQ(h.anim, "walk");  // the walk loops
    pw.key(0, Key::left, false);
    pw.step();
    EXPECT_EQ(h.xspd, 0);
    EXPECT_EQ(h.anim, "stand2");
    pw.step(24);
    EXPECT_EQ(h.anim, "stand");
}

TEST(HeroGround, CrouchTurnsWithoutWalkingAndStandsUpOnRelease) {
    PlayerWorld pw;
    o_corvel& h = on_the_floor(pw);
    pw.key(0, Key::down, true);
    pw.step();
    EXPECT_EQ(h.anim, "squat");
    EXPECT_EQ(h.mask_index, spr_mask_hero_low);
    pw.key(0, Key::left, true);
    pw.step(3);
    EXPECT_EQ(h.image_xscale, -1);
    EXPECT_DOUBLE_EQ(h.x, 100);
    pw.key(0, Key::down, false);
    pw.key(0, Key::left, false);
    pw.step();
    EXPECT_EQ(h.anim, "stand3");
    EXPECT_EQ(h.mask_index, spr_mask_hero);
}

TEST(HeroDash, GroundDashCovers53PixelsIn27StepsThenSettles) {
    PlayerWorld pw;
    o_corvel& h = on_the_floor(pw);
    pw.tap(0, Key::rush);
    pw.step();  // the start: speed set, afterimage left, no move yet
    EXPECT_EQ(h.anim, "rush");
    EXPECT_DOUBLE_EQ(h.xspd, 4.2);
    EXPECT_DOUBLE_EQ(h.x, 100);
    EXPECT_EQ(h.double_, 0);
    EXPECT_EQ(pw.count(obj::o_bshadow), 1);
    EXPECT_TRUE(started(pw.sounds(), snd_rush));
    pw.step(26);
    EXPECT_EQ(h.anim, "rush");
    EXPECT_NEAR(h.xspd, 0.04, 1e-9);
    pw.step();  // the 27th: speed 0, settling
    EXPECT_EQ(h.anim, "stand2");
    EXPECT_EQ(h.xspd, 0);
    EXPECT_NEAR(h.x, 100 + 53.04, 1e-9);
}

TEST(HeroDash, JumpWinsOverADashPressedInTheSameStep) {
    PlayerWorld pw;
    o_corvel& h = on_the_floor(pw);
    pw.tap(0, Key::rush);
    pw.tap(0, Key::jump);
    pw.step();
    EXPECT_EQ(h.anim, "jump");
    EXPECT_EQ(pw.count(obj::o_bshadow), 0);
}

TEST(HeroDash, OneAirDashPerAirtimeWithoutGravity) {
    PlayerWorld pw;
    o_corvel& h = on_the_floor(pw);
    air_dash(pw, 3);
    EXPECT_EQ(h.anim, "arush");
    EXPECT_EQ(h.yspd, 0);
    EXPECT_EQ(h.double_, 0);
    const double y = h.y;
    pw.step(10);
    EXPECT_DOUBLE_EQ(h.y, y);  // no gravity in the air dash
    EXPECT_NEAR(h.xspd, 4.2 - 10 * 0.16, 1e-9);
    pw.tap(0, Key::jump);  // a jump press ends it
    pw.step();
    EXPECT_EQ(h.anim, "fall");
    EXPECT_EQ(h.yspd, 0);
    pw.tap(0, Key::rush);  // spent for this airtime
    pw.step();
    EXPECT_EQ(h.anim, "fall");
    EXPECT_EQ(pw.count(obj::o_bshadow), 1);
}

TEST(HeroDash, AHeroThatStartsFallingHasNoAirDashUntilItJumps) {
    PlayerWorld pw;
    pw.floor();
    o_corvel& h = pw.hero(0, 100, 100, "fall");
    pw.tap(0, Key::rush);
    pw.step();
    EXPECT_EQ(h.anim, "fall");
}

TEST(HeroDash, AnAirDashRunsOutInFall) {
    PlayerWorld pw;
    o_corvel& h = on_the_floor(pw);
    air_dash(pw, 2);
    pw.step(26);
    EXPECT_EQ(h.anim, "arush");
    pw.step();
    EXPECT_EQ(h.anim, "fall");
    EXPECT_EQ(h.xspd, 0);
}

// A wall at columns 200..215 from the floor up; the hero jumps beside it.
struct WallCase {
    Key held;          // during the kick-off
    double kick_xspd;  // away from the wall (to the left)
};

class HeroWall : public ::testing::TestWithParam<WallCase> {};

TEST_P(HeroWall, ClingsFor15StepsThenKicksOffAway) {
    PlayerWorld pw;
    pw.floor();
    pw.wall(200, 0, 16, 200);
    o_corvel& h = pw.hero(0, 193, PlayerWorld::stand_y);  // body's right edge 2 short of the wall
    pw.tap(0, Key::jump);
    pw.step(3);
    pw.tap(0, Key::jump);
    pw.step();
    ASSERT_EQ(h.anim, "wall");
    EXPECT_DOUBLE_EQ(h.x, 200 - 5);  // flush against the wall
    const double y = h.y;
    // Nothing the player does moves it while it clings.
    pw.key(0, GetParam().held, true);
    pw.tap(0, Key::rush);
    pw.step(13);  // the step of the grab was the cling's first
    EXPECT_EQ(h.anim, "wall");
    EXPECT_DOUBLE_EQ(h.x, 195);
    EXPECT_DOUBLE_EQ(h.y, y);
    pw.step();  // the 15th
    EXPECT_EQ(h.anim, "wjump");
    EXPECT_EQ(h.image_xscale, -1);
    EXPECT_DOUBLE_EQ(h.xspd, -GetParam().kick_xspd);
    EXPECT_DOUBLE_EQ(h.yspd, -4.6);
    EXPECT_EQ(h.force, 1);
    EXPECT_TRUE(started(pw.sounds(), snd_jump));
    // No steering in the kick.
    pw.step(3);
    EXPECT_DOUBLE_EQ(h.xspd, -GetParam().kick_xspd);
}

INSTANTIATE_TEST_SUITE_P(Inputs, HeroWall,
                         ::testing::Values(WallCase{Key::up, 1.5},     // no direction
                                           WallCase{Key::left, 1.5},   // away from the wall
                                           WallCase{Key::right, 1}));  // back at the wall

TEST(HeroWallGrab, OnlyAWallInFrontWithinTwoPixels) {
    struct Case {
        double x, facing;
        bool grabs;
    };
    // Wall columns 200..215; the body is 5 to each side of x.
    for (const Case c :
         {Case{193, 1, true}, Case{192, 1, false}, Case{222, -1, true}, Case{223, -1, false}, Case{190, -1, false}}) {
        PlayerWorld pw;
        pw.wall(200, 0, 16, 200);
        o_corvel& h = pw.hero(0, c.x, 150, "fall", c.facing);
        EXPECT_EQ(h.check_wall(), c.grabs) << c.x << " " << c.facing;
        EXPECT_EQ(h.anim, c.grabs ? "wall" : "fall");
        if (c.grabs) EXPECT_DOUBLE_EQ(h.x, c.facing > 0 ? 195 : 215 + 5);
        else EXPECT_DOUBLE_EQ(h.x, c.x);
    }
}

TEST(HeroWallGrab, AnAirDashIntoAWallGrabsIt) {
    PlayerWorld pw;
    pw.floor();
    pw.wall(200, 0, 16, 200);
    o_corvel& h = pw.hero(0, 150, PlayerWorld::stand_y);
    air_dash(pw, 3);
    pw.step(15);
    ASSERT_EQ(h.anim, "arush");
    pw.tap(0, Key::jump);
    pw.step();
    EXPECT_EQ(h.anim, "wall");
}

TEST(HeroAppear, DropsInFromAbove21StepsAndLandsExactlyOnItsPlace) {
    PlayerWorld pw;
    pw.floor();
    o_corvel& h = pw.hero(0, 104, PlayerWorld::stand_y, "appear");
    EXPECT_NEAR(h.x, 104 - 11.16, 0.01);
    EXPECT_NEAR(h.y, PlayerWorld::stand_y - 127.51, 0.01);
    pw.step(20);
    EXPECT_EQ(h.anim, "appear");
    pw.step();
    EXPECT_EQ(h.anim, "asquat");
    EXPECT_DOUBLE_EQ(h.x, 104);
    EXPECT_DOUBLE_EQ(h.y, PlayerWorld::stand_y);
    pw.step(28);  // the step of arrival was the crouch's first
    EXPECT_EQ(h.anim, "asquat");
    pw.step();
    EXPECT_EQ(h.anim, "stand");
}

TEST(HeroStates, EveryStateCanBeEnteredAndRunAndDumpsItsEvent) {
    // The 27 records all exist: switching into each and stepping fails nowhere.
    // Each dumps its event as anim_event: 2 on the ground, 3 in the air, 4 on a wall.
    // clang-format off
    const std::pair<const char*, int> states[] = {
        {"appear", 3}, {"asquat", 2}, {"stand", 2}, {"stand2", 2}, {"stand3", 2}, {"walk", 2}, {"squat", 2},
        {"jump", 3},   {"fall", 3},   {"fall2", 3}, {"land", 2},   {"rush", 2},   {"arush", 3}, {"punch", 2},
        {"spunch", 2}, {"apunch", 3}, {"wall", 4},  {"wjump", 3},  {"hurt", 3},   {"cast", 2},  {"scast", 2},
        {"acast", 3},  {"shot", 2},   {"sshot", 2}, {"ashot", 3},  {"leave", 3},  {"back", 3}};
    // clang-format on
    for (const auto& [s, event] : states) {
        PlayerWorld pw(1);
        pw.floor();
        o_corvel& other = pw.hero(1, 300, PlayerWorld::stand_y);
        o_corvel& h = pw.hero(0, 100, PlayerWorld::stand_y, s);
        // The throwing poses throw what use_vice chose, paid from the ammunition it checked.
        h.wpnblt = h.wblt[0];
        pw.g().ammo[0] = 50;
        EXPECT_EQ(h.anim, s) << s;
        nlohmann::json dump;
        VarWriter out(dump);
        h.dump_vars(out);
        EXPECT_EQ(dump["anim_event"], event) << s;
        EXPECT_EQ(h.grounded_state(), event == o_player::on_ground) << s;
        (void)other;
        pw.step(40);
    }
    PlayerWorld pw;
    o_corvel& h = pw.hero(0, 100, 100, "stand");
    EXPECT_EQ(h.states->size(), int(std::size(states)));
}
