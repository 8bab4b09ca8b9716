// The stage 5 brawler in room 20: its set-up, the intro, the six-turn cycle,
// the dash's length and bounces, the leap's aim and landing, the punch series,
// the charged shot, its drawing and its death into room 21.
#include <gtest/gtest.h>
#include <cmath>
#include "controllers/o_audio.h"
#include "enemies/o_blt_e46.h"
#include "enemies/o_straight_shot.h"
#include "platform/numbers.h"
#include "stage5_boss_fixture.h"
#include "support/new_instances.h"

using namespace tb;
using namespace tb::test;
using S = o_enemy21::S;

// The parameter is the number of heroes, 1 or 2. Only the TEST_P cases run once for each value;
// the plain TEST cases share the suite name but not this class, so GetParam() is not available to
// them.
class Stage5Boss : public ::testing::TestWithParam<int> {};

TEST_P(Stage5Boss, TheRoomMakesTheBrawlerFacingTheHeroesWithItsLeapRange) {
    const int players = GetParam();
    Room20 r(players);
    const o_enemy21& b = r.the_boss();
    EXPECT_DOUBLE_EQ(b.hp, players == 1 ? 60 : 105);
    EXPECT_DOUBLE_EQ(b.lowhp, players == 1 ? 30 : 48);
    EXPECT_DOUBLE_EQ(b.redhp, 15);
    EXPECT_EQ(b.strong, 2);
    EXPECT_EQ(b.drop, 0);
    EXPECT_DOUBLE_EQ(b.ap, 2);
    EXPECT_DOUBLE_EQ(b.grav, 0.4);
    EXPECT_DOUBLE_EQ(b.jump_spd, -9);
    EXPECT_DOUBLE_EQ(b.rush_acc, 0.15);
    EXPECT_DOUBLE_EQ(b.min_x, 32);
    EXPECT_DOUBLE_EQ(b.max_x, 368);
    EXPECT_DOUBLE_EQ(b.x, 309);
    EXPECT_EQ(b.image_xscale, -1);
    EXPECT_EQ(b.mask_index, spr_mask_large);
    EXPECT_EQ(b.anim, "ready");
    // The first stand brings it to 0 and each later stand is one turn further, so -1 here is what
    // makes the cycle begin with turn 0.
    EXPECT_EQ(b.ai, -1);
    EXPECT_EQ(b.miss, 1);
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(r.room().boss, b.id);
}

TEST_P(Stage5Boss, TheIntroIsHarmlessWithItsCriesAndTheFightStartsInStep170) {
    Room20 r(GetParam());
    o_enemy21& b = r.the_boss();
    o_stage4b& room = r.room();
    o_player* h = r.hero(0);
    r.immortal = false;
    const double hp = b.hp;
    // strike() has to advance exactly one step: the rounds of this loop and the single step after
    // it must add up to intro_steps, which is checked below.
    for (int s = 1; s < Room20::intro_steps; ++s) {
        h->x = b.x;
        h->y = b.y;
        r.strike(0, 5);
        ASSERT_DOUBLE_EQ(b.hp, hp) << "struck during the intro at step " << s;
        ASSERT_DOUBLE_EQ(globals().hp[0], 8) << "hurt during the intro at step " << s;
        ASSERT_EQ(room.step, BossRoomFrame::entrance);
        ASSERT_EQ(b.anim, "ready");
        EXPECT_EQ(r.sounded("snd_ready1"), s == 40 || s == 68) << "step " << s;
        EXPECT_EQ(r.sounded("snd_ready2"), s == 136) << "step " << s;
    }
    h->x = 80;
    r.step();
    EXPECT_EQ(r.steps, Room20::intro_steps);
    EXPECT_EQ(b.anim, "stand");
    EXPECT_EQ(b.miss, 0);
    EXPECT_EQ(b.ai, 0);
    EXPECT_EQ(room.step, BossRoomFrame::fight);
    EXPECT_EQ(room.lock, 0);
    r.strike(0, 1);
    EXPECT_DOUBLE_EQ(b.hp, hp - 1) << "hittable once the fight is on";
}

// Two whole cycles from the first stand, the random turns seeded.
TEST_P(Stage5Boss, SixTurnsInAFixedOrderEachAfterThirtyFiveStepsStanding) {
    Room20 r(GetParam(), 7);
    BrawlerLog log;
    log.attach(r);
    r.past_intro();
    r.heroes_at(80);
    int stands = 0;
    // A cycle logs 15 to 17 entries: six stands, seven for the fixed attacks (two each for punch,
    // rush and jump, one for the shot) and one or two for each random turn. Turn 0 of the second
    // cycle therefore comes before entry 21, and the bound of 20 carries the log on to the third
    // cycle, when twelve attacks are complete.
    r.until(
        [&] {
            return log.entries.back().anim == "stand" && ++stands > 0 && r.the_boss().ai == 0 &&
                   log.entries.size() > 20;
        },
        6000);
    std::vector<std::string> attacks;
    for (size_t i = 0; i + 1 < log.entries.size(); ++i) {
        const auto& e = log.entries[i];
        if (e.anim != "stand") continue;
        // Only the state right after a stand counts as a turn, so punch, rush2 and squat, which
        // follow from another attack state, are not taken for attacks of their own.
        attacks.push_back(log.entries[i + 1].anim);
        EXPECT_EQ(log.entries[i + 1].step - e.step, 35) << "stand " << attacks.size();
        // ai wraps after 5: at the seventh stand attacks holds seven names, and (7 - 1) % 6 gives
        // 0 again.
        EXPECT_EQ(e.ai, int(attacks.size() - 1) % 6);
    }
    ASSERT_GE(attacks.size(), 12u);
    const std::set<std::string> any{"puncha", "rush", "jump", "shot"};
    for (size_t c = 0; c < 2; ++c) {
        EXPECT_EQ(attacks[c * 6 + 0], "puncha");
        EXPECT_EQ(attacks[c * 6 + 1], "rush");
        EXPECT_TRUE(any.count(attacks[c * 6 + 2])) << attacks[c * 6 + 2];
        EXPECT_EQ(attacks[c * 6 + 3], "jump");
        EXPECT_EQ(attacks[c * 6 + 4], "shot");
        EXPECT_TRUE(any.count(attacks[c * 6 + 5])) << attacks[c * 6 + 5];
    }
    // The attacks' own lengths. Entered by the stand's logic, the wind-ups and the shot count
    // the step they began in; entered from an update or a landing, the next one.
    for (size_t i = 0; i + 1 < log.entries.size(); ++i) {
        const auto& e = log.entries[i];
        const int took = log.entries[i + 1].step - e.step;
        if (e.anim == "puncha") {
            EXPECT_EQ(took, 19);
        }
        if (e.anim == "punch") {
            EXPECT_EQ(took, 54);
        }
        if (e.anim == "rush") {
            EXPECT_EQ(took, 25);
        }
        if (e.anim == "shot") {
            // A shot switched on from outside the boss's own step lasts one step more, 40, as the
            // test of the shot shows.
            EXPECT_EQ(took, 39);
        }
        if (e.anim == "squat") {
            EXPECT_EQ(took, 30);
        }
    }
}

TEST(Stage5Boss, TheRandomTurnsPickEachOfTheFour) {
    Room20 r;
    std::set<S> seen;
    // Turns 2 and 5 are the random ones. Comparing whole sets also fails when a draw gives a state
    // outside the four.
    for (int i = 0; i < 200; ++i) {
        seen.insert(o_enemy21::attack_of(2));
        seen.insert(o_enemy21::attack_of(5));
    }
    EXPECT_EQ(seen, (std::set<S>{S::puncha, S::rush, S::jump, S::shot}));
}

// The low phase begins at lowhp itself.
TEST(Stage5Boss, AtLowhpItWaitsLessWindsUpFasterAndCrouchesShorter) {
    struct Case {
        double hp;
        int stand, windup, squat;
        size_t waves;
    };
    // lowhp is 30 here, so 30 is the highest hp of the low phase and 31 the lowest of the normal
    // one.
    for (const Case c : {Case{30, 25, 15, 20, 10}, Case{31, 35, 25, 30, 8}}) {
        SCOPED_TRACE(c.hp);
        Room20 r;
        r.past_intro();
        o_enemy21& b = r.the_boss();
        b.hp = c.hp;
        // The boss already stands after the intro. Going through another state enters the stand
        // anew, this time with the changed hp.
        anim_switch(b, S::shot);
        anim_switch(b, S::stand);
        EXPECT_EQ(r.until([&] { return b.anim != "stand"; }), c.stand);
        anim_switch(b, S::rush);
        EXPECT_EQ(r.until_state("rush2"), c.windup);
        NewInstances waves(r.w(), obj::o_blt_e46);
        anim_switch(b, S::squat);
        // No step has run since the switch, so the waves are made by entering squat itself, in
        // pairs: five when low, four otherwise.
        EXPECT_EQ(waves.fresh().size(), c.waves);
        EXPECT_EQ(r.until_state("stand"), c.squat);
    }
}

// The speed falls by 0.15 a step from 8, 9 or 10; the dash ends when no more than that is left.
TEST(Stage5Boss, ADashLasts53Or59Or66StepsAndBouncesOffTheWalls) {
    // Traced from 8: after 52 steps 8 - 52 * 0.15 = 0.2 is left, still more than 0.15, and step 53
    // leaves 0.05. From 9, step 59 leaves 0.15, equal to the loss per step, which already ends the
    // dash, so the comparison must bear rounding.
    for (const auto& [spd, steps, last] :
         {std::tuple{8.0, 53, 0.05}, std::tuple{9.0, 59, 0.15}, std::tuple{10.0, 66, 0.1}}) {
        SCOPED_TRACE(spd);
        Room20 r;
        r.past_intro();
        o_enemy21& b = r.the_boss();
        b.x = 200;
        b.image_xscale = -1;
        anim_switch(b, S::rush2);
        // Entering rush2 draws a speed of 8, 9 or 10; it is replaced here so that each length can
        // be checked.
        b.xspd = -spd;
        int bounces = 0;
        double before = b.image_xscale;
        const int took = r.until([&] {
            // The state is asked as well because the stand that ends the dash may turn to the
            // hero, which is no bounce.
            if (b.anim == "rush2" && b.image_xscale != before) {
                ++bounces;
                before = b.image_xscale;
                EXPECT_EQ(sign(b.xspd), b.image_xscale) << "turned with its speed";
                const Hitbox* box = r.fist();
                // ASSERT_NE cannot be used in a lambda that returns a value, since it returns
                // without one; hence the expectation and the separate null check.
                EXPECT_NE(box, nullptr);
                if (box) {
                    EXPECT_DOUBLE_EQ(box->x, b.x + 16 * b.image_xscale) << "the hitbox goes to the new front";
                }
            }
            return b.anim == "stand";
        });
        EXPECT_EQ(took, steps);
        EXPECT_NEAR(std::fabs(b.xspd), last, 1e-9);
        // Even from 8 the dash covers about 209 pixels, more than the 200 between its start and x
        // 0.
        EXPECT_GE(bounces, 1) << "a dash across the room meets a wall";
        EXPECT_EQ(b.hitbox, noone);
        EXPECT_EQ(b.mask_index, spr_mask_large);
    }
}

TEST(Stage5Boss, TheDashOpensItsHitboxAheadAndItCancelsMissiles) {
    Room20 r;
    r.past_intro();
    o_enemy21& b = r.the_boss();
    r.heroes_at(80);
    anim_switch(b, S::rush);
    EXPECT_EQ(b.mask_index, spr_mask_large_low);
    r.until_state("rush2");
    const Hitbox* box = r.fist();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->sprite_index, spr_hitbox_large);
    EXPECT_DOUBLE_EQ(box->ap, 2);
    EXPECT_DOUBLE_EQ(box->delay, 1);
    EXPECT_EQ(b.image_xscale, -1);
    EXPECT_TRUE(eq(b.xspd, -8) || eq(b.xspd, -9) || eq(b.xspd, -10)) << b.xspd;
}

// A leap is aimed at the hero's x kept inside 32 to 368, and lands there in 46 steps.
TEST_P(Stage5Boss, TheLeapLandsOnTheClampedTargetWithAQuakeAndShockWaves) {
    struct Case {
        double from, hero, lands;
        bool low;
    };
    // Waves that rise outside the view are gone at once: the count is taken in the middle.
    for (const Case c :
         {Case{200, 20, 32, false}, Case{200, 390, 368, true}, Case{200, 150, 150, false}, Case{160, 210, 210, true}}) {
        SCOPED_TRACE(c.hero);
        Room20 r(GetParam());
        r.past_intro();
        o_enemy21& b = r.the_boss();
        if (c.low) b.hp = b.lowhp;
        b.x = c.from;
        r.heroes_at(c.hero);
        const double floor_y = b.y;
        NewInstances waves(r.w(), obj::o_blt_e46);
        anim_switch(b, S::jump);
        EXPECT_EQ(b.image_xscale, c.hero > c.from ? 1 : -1);
        double top = b.y;
        const int took = r.until([&] {
            top = std::min(top, b.y);
            return b.anim == "squat";
        });
        // The flight takes 46 steps whatever the distance, so the horizontal speed has to be
        // worked out from it: 168 pixels in the first case, 50 in the last.
        EXPECT_EQ(took, 46);
        EXPECT_NEAR(b.x, c.lands, 1e-6);
        EXPECT_DOUBLE_EQ(b.y, floor_y);
        // The rise starts from 9 and loses 0.4 before each move: 8.6 + 8.2 + ... + 0.2 comes to
        // 96.8.
        EXPECT_NEAR(floor_y - top, 97, 2);
        EXPECT_TRUE(r.sounded("snd_quake"));
        EXPECT_EQ(r.room().quake, 1);
        EXPECT_EQ(b.mask_index, spr_mask_large_low);
        auto fresh = waves.fresh();
        if (ne(c.hero, c.lands)) continue;
        const int pairs = c.low ? 5 : 4;
        ASSERT_EQ(fresh.size(), size_t(2 * pairs));
        // The waves are made from the inside out, the right one of a pair before the left one, and
        // this indexing relies on that order. With five pairs the offsets from the boss are 12,
        // 28, 44, 60 and 76.
        for (int i = 0; i < pairs; ++i) {
            const auto* right = dynamic_cast<o_blt_e46*>(fresh[size_t(2 * i)]);
            const auto* left = dynamic_cast<o_blt_e46*>(fresh[size_t(2 * i + 1)]);
            ASSERT_TRUE(right && left);
            EXPECT_DOUBLE_EQ(right->x, b.x + 12 + 16 * i);
            EXPECT_DOUBLE_EQ(left->x, b.x - 12 - 16 * i);
            EXPECT_DOUBLE_EQ(right->y, b.y);
            EXPECT_EQ(right->image_xscale, 1);
            EXPECT_EQ(left->image_xscale, -1);
        }
    }
}

TEST(Stage5Boss, WithoutAHeroTheLeapGoesStraightUp) {
    Room20 r;
    r.past_intro();
    o_enemy21& b = r.the_boss();
    for (int n = 0; n < 2; ++n)
        if (o_player* h = r.hero(n)) r.w().destroy(*h);
    r.step();
    b.x = 150;
    anim_switch(b, S::jump);
    // Without a target the leap has no distance to cover, so it comes down at the x it started
    // from.
    EXPECT_DOUBLE_EQ(b.xspd, 0);
    EXPECT_EQ(r.until_state("squat"), 46);
    EXPECT_DOUBLE_EQ(b.x, 150);
}

// Three blows 18 steps apart, the first 31 steps after the stand ends, all the way it faced then.
TEST(Stage5Boss, ThePunchSeriesThrowsALevelALowAndAHighWave) {
    struct Case {
        double facing;
        bool low;
        std::vector<double> dirs;
    };
    // Angles run counterclockwise from the right, so 350 points slightly down and 10 slightly up.
    // Facing left mirrors each as 180 minus the angle: 0, -10 and 10 become 180, 190 and 170.
    for (const Case& c : {Case{1, false, {0, 350, 10}}, Case{-1, true, {180, 190, 170}}}) {
        SCOPED_TRACE(c.facing);
        Room20 r;
        r.past_intro();
        o_enemy21& b = r.the_boss();
        if (c.low) b.hp = b.lowhp;
        b.x = 200;
        r.heroes_at(200 + 100 * c.facing);
        r.until([&] { return b.anim != "stand"; });
        ASSERT_EQ(b.anim, "puncha") << "ai 0 after the intro";
        ASSERT_EQ(b.image_xscale, c.facing);
        r.heroes_at(200 - 100 * c.facing);  // behind it now: the series does not turn
        NewInstances waves(r.w(), obj::o_blt_e44);
        std::vector<int> blows;
        // Steps are counted from the one in which the stand ended. The series fills 19 + 54 = 73
        // of them; step 74 lies in the next stand, where the turn to the hero can be seen.
        for (int s = 1; s <= 74; ++s) {
            r.step();
            for (Instance* i : waves.fresh()) {
                auto* wv = dynamic_cast<o_straight_shot*>(i);
                ASSERT_NE(wv, nullptr);
                blows.push_back(s);
                const size_t k = blows.size() - 1;
                ASSERT_LT(k, 3u);
                EXPECT_DOUBLE_EQ(wv->direction, c.dirs[k]);
                EXPECT_DOUBLE_EQ(wv->speed, c.low ? 7 : 6);
                EXPECT_EQ(wv->image_xscale, c.facing);
                // The start position is compared, as the wave may have moved by the time it is
                // seen.
                EXPECT_DOUBLE_EQ(wv->xstart, 200 + 22 * c.facing);
                EXPECT_DOUBLE_EQ(wv->ystart, b.y - 30);
                EXPECT_TRUE(r.sounded("snd_punch"));
                const Hitbox* fist = r.fist();
                ASSERT_NE(fist, nullptr);
                EXPECT_EQ(fist->sprite_index, spr_hitbox_punch);
                EXPECT_DOUBLE_EQ(fist->delay, 0);
                EXPECT_DOUBLE_EQ(fist->ap, 2);
            }
            if (!blows.empty() && s == blows.back() + 6) {
                EXPECT_EQ(b.hitbox, noone) << "the fist closes after 6 steps";
            }
        }
        EXPECT_EQ(blows, (std::vector<int>{31, 49, 67})) << "counted from the step the stand ended in";
        EXPECT_EQ(b.anim, "stand");
        EXPECT_EQ(b.image_xscale, -c.facing) << "the next stand turns to the hero behind it";
    }
}

TEST(Stage5Boss, TheShotTurnsWhileItChargesThenLeavesLevelAtStepThirty) {
    for (const bool low : {false, true}) {
        SCOPED_TRACE(low);
        Room20 r;
        r.past_intro();
        o_enemy21& b = r.the_boss();
        if (low) b.hp = b.lowhp;
        b.x = 200;
        b.image_xscale = -1;
        r.heroes_at(100);
        NewInstances shots(r.w(), obj::o_blt_e45);
        anim_switch(b, S::shot);
        r.step(10);
        r.heroes_at(300);  // it turns to follow during the charge
        // 10 + 19 = 29 steps, the last one before the shot leaves.
        r.step(19);
        EXPECT_EQ(b.image_xscale, 1);
        EXPECT_TRUE(shots.fresh().empty());
        r.step();  // step 30
        auto fresh = shots.fresh();
        ASSERT_EQ(fresh.size(), 1u);
        auto* shot = dynamic_cast<o_straight_shot*>(fresh[0]);
        ASSERT_NE(shot, nullptr);
        // 200 + 19, to the right: the shot leaves from the side the boss faces at step 30, not the
        // side it faced at the start.
        EXPECT_DOUBLE_EQ(shot->xstart, 219);
        EXPECT_DOUBLE_EQ(shot->ystart, b.y - 26);
        EXPECT_DOUBLE_EQ(shot->speed, low ? 5 : 4);
        EXPECT_DOUBLE_EQ(shot->direction, 0);
        r.heroes_at(100);
        r.step(9);
        EXPECT_EQ(b.image_xscale, 1) << "no turning after the charge";
        EXPECT_EQ(b.anim, "shot");
        r.step();
        EXPECT_EQ(b.anim, "stand");
    }
}

TEST(Stage5Boss, FramesAreShiftedAlongTheFacingAndTheOverlaysDrawnInTheIntroAndCharge) {
    struct Case {
        int frame;
        double dx, dy;
    };
    for (const Case c :
         {Case{6, -2, 0}, Case{11, -1, 0}, Case{13, 2, 0}, Case{14, 0, 2}, Case{8, 0, 0}, Case{0, 0, 0}}) {
        const auto o = o_enemy21::frame_offset(c.frame);
        EXPECT_DOUBLE_EQ(o.dx, c.dx) << c.frame;
        EXPECT_DOUBLE_EQ(o.dy, c.dy) << c.frame;
    }
    Room20 r;
    o_enemy21& b = r.the_boss();
    // draw_self() gives the body alone and draw_me() the body with whatever lies over it, so the
    // two pictures are equal only when nothing is added or shifted.
    const auto whole = [&] { b.draw_me(); };
    const auto body = [&] { b.draw_self(); };
    // Intro entries with an overlay: 1, 2, 4 to 13; the body alone in the others.
    for (int s = 1; s < Room20::intro_steps; ++s) {
        r.step();
        const int entry = b.anim_index;
        const bool overlay = entry == 1 || entry == 2 || (entry >= 4 && entry <= 13);
        // Frame 6 is drawn 2 pixels off by frame_offset(), which makes the two pictures differ
        // even without an overlay.
        const bool shifted = int(b.image_index) == 6;
        if (shifted) continue;
        if (s % 4 == 1) {
            EXPECT_EQ(r.picture(whole) != r.picture(body), overlay) << "intro step " << s << " entry " << entry;
        }
    }
    r.step();
    ASSERT_EQ(b.anim, "stand");
    EXPECT_EQ(r.picture(whole), r.picture(body));
    anim_switch(b, S::shot);
    r.step();
    EXPECT_NE(r.picture(whole), r.picture(body)) << "the charge glow";
    r.step(29);
    ASSERT_EQ(b.anim_index, 1);
    EXPECT_EQ(r.picture(whole), r.picture(body)) << "no glow once the shot has left";
}

// The death: the open hitbox closes, the shots go, the series ends 153 steps on,
// and the room leads straight into the final fight with everyone healed and re-armed.
TEST_P(Stage5Boss, ItsDeathInADashClearsTheFieldAndLeadsToRoomTwentyOneHealed) {
    const int players = GetParam();
    Room20 r(players);
    r.past_intro();
    o_enemy21& b = r.the_boss();
    o_stage4b& room = r.room();
    // The id is kept because the instance is destroyed at the end of the series, after which b
    // must not be used.
    const int id = b.id;
    anim_switch(b, S::rush2);
    ASSERT_NE(b.hitbox, noone);
    // One shot in flight, so that the count of 0 after the death shows a clearing and not a field
    // that was empty anyway.
    create<o_straight_shot>(100, 100, obj::o_blt_e45)->aim(-1, heading_of(-1), 4);
    r.immortal = false;
    GameGlobals& g = globals();
    g.hp = {3, 2};
    g.ammo = {5, 0};
    b.hp = 1;
    r.strike(0, 1);
    // At 0 hp the instance stays and plays its death itself, out of sight and with miss set; it
    // goes only when the series is over.
    ASSERT_TRUE(r.w().exists(id));
    EXPECT_EQ(b.anim, "die");
    EXPECT_EQ(b.hitbox, noone);
    EXPECT_FALSE(b.visible);
    EXPECT_EQ(b.miss, 1);
    EXPECT_EQ(room.step, BossRoomFrame::dying);
    EXPECT_EQ(r.w().count(obj::o_bullet_e), 0);
    EXPECT_EQ(audio_ctrl()->PrimaryTrack.state, Track::State::playing) << "the music goes on";
    const int gone = r.until([&] { return !r.w().exists(id); });
    EXPECT_EQ(gone, 153);
    const int left = r.until(
        [&] {
            for (const auto& t : r.e.texts_drawn()) EXPECT_EQ(std::string(t["text"]).find("CLEAR"), std::string::npos);
            return r.w().room() != r_stage4b;
        },
        400);
    ASSERT_GT(left, 0);
    EXPECT_EQ(r.w().room(), r_stage4c);
    for (int n = 0; n < players; ++n) {
        EXPECT_DOUBLE_EQ(g.hp[n], 8) << "player " << n;
        EXPECT_DOUBLE_EQ(g.ammo[n], 50) << "player " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Players, Stage5Boss, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param == 1 ? "One" : "Two"; });
