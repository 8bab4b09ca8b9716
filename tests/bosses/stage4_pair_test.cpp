// The stage 4 pair: two bosses walking one circuit, one axis at a time, their
// shot pairs, the once-only change into the faster second form and its
// bursting orbs, and each boss's own end.
#include <gtest/gtest.h>
#include <cmath>
#include "controllers/o_audio.h"
#include "core/animation.h"
#include "enemies/o_blt_e38.h"
#include "enemies/o_straight_shot.h"
#include "stage4_pair_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

using Axis = o_enemy20::Axis;

// Equality is exact, with no tolerance, so a test that compares Points also requires the boss to
// stop precisely on each corner instead of stepping past it by a fraction.
struct Point {
    double x, y;
    bool operator==(const Point&) const = default;
};

// Where boss k stands each time it finishes a leg, over `legs` legs; the heroes stay away.
std::vector<Point> corners(Room18& r, int k, int legs) {
    // A leg counts as finished when the boss's index n changes, and the position is read after
    // that same step. The boss has to stay alive throughout, because b is a reference held over
    // all the steps.
    std::vector<Point> out;
    o_enemy20& b = r.the_pair(k);
    int n = b.n;
    // The cap ends the loop if the boss gets stuck; the list then comes back short and the
    // caller's comparison fails. A full lap is 1568 pixels, about 784 steps at speed 2, so 3000
    // leaves ample room.
    for (int s = 0; s < 3000 && int(out.size()) < legs; ++s) {
        const double px = b.x, py = b.y;
        r.step();
        // One axis at a time, never faster than its speed.
        EXPECT_TRUE(px == b.x || py == b.y) << "step " << s;
        // One of the two differences is zero when the check above holds, so the sum is the
        // distance walked. The small allowance only absorbs rounding.
        EXPECT_LE(std::fabs(b.x - px) + std::fabs(b.y - py), b.spd + 1e-9);
        if (b.n != n) {
            out.push_back({b.x, b.y});
            n = b.n;
        }
    }
    return out;
}

}  // namespace

// The parameter is the number of players. Tests declared with plain TEST under the same suite name
// do not derive from this class: they have no GetParam() and run once, with the fixture's default
// of one hero.
class StageFourPair : public ::testing::TestWithParam<int> {};

TEST_P(StageFourPair, TheRoomHoldsTheHeroesSixtyStepsThenStartsBothBossesItself) {
    const int players = GetParam();
    Room18 r(players);
    o_stage3d& room = r.room();
    EXPECT_EQ(room.lock, 1);
    EXPECT_EQ(room.ammo_add, 50);
    EXPECT_EQ(room.lv_add, 1);
    EXPECT_EQ(audio_ctrl()->PrimaryTrack.snd, bgm_boss);
    ASSERT_EQ(r.w().count(obj::o_player), players);
    EXPECT_DOUBLE_EQ(r.hero(0)->xstart, 88);
    EXPECT_DOUBLE_EQ(r.hero(0)->ystart, 207);
    ASSERT_EQ(r.w().count(obj::o_enemy20), 2);
    const Point made[] = {{32, 64}, {368, 64}};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        o_enemy20& b = r.the_pair(k);
        // The extra parentheses are needed: without them the preprocessor would split the macro's
        // arguments at the comma inside the braces.
        EXPECT_EQ((Point{b.x, b.y}), made[k]) << "exactly on its creation point";
        EXPECT_EQ(b.image_xscale, 1) << "neither is turned";
        EXPECT_DOUBLE_EQ(b.hp, players == 1 ? 40 : 70);
        // The threshold is not one fixed share of full health: it is 20 of 40 for one player, but
        // 28 of 70 for two.
        EXPECT_DOUBLE_EQ(b.lowhp, players == 1 ? 20 : 28);
        EXPECT_DOUBLE_EQ(b.ohp, b.hp);
        EXPECT_DOUBLE_EQ(b.redhp, 10);
        EXPECT_DOUBLE_EQ(b.ap, 2);
        EXPECT_EQ(b.strong, 2);
        EXPECT_EQ(b.miss, 0) << "it can be struck while it waits";
        EXPECT_TRUE(b.visible);
        EXPECT_EQ(b.drop, 0);
        EXPECT_EQ(b.pos.size(), 16u);
        EXPECT_EQ(b.anim, "wait");
    }
    // The second walks the first's circuit from its twelfth leg; each has its own copy.
    const auto& one = r.the_pair(0).pos;
    const auto& two = r.the_pair(1).pos;
    // The shift wraps round the 16 legs. The second boss's leg 0 is the first's leg 11, down to y
    // 192 from (368, 64), and its leg 5 is (5 + 11) % 16 = 0, the first's opening leg to x 48.
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(two[i].axis, one[(i + 11) % 16].axis) << i;
        EXPECT_EQ(two[i].to, one[(i + 11) % 16].to) << i;
    }
    EXPECT_NE(&one, &two);

    // Steps 1 to 59 must leave everything waiting; the single step after the loop is the 60th, on
    // which the room unlocks and both bosses start to walk.
    for (int s = 1; s < 60; ++s) {
        r.step();
        ASSERT_EQ(room.step, o_stage3d::waiting) << "step " << s << ": no report starts this fight";
        ASSERT_EQ(room.lock, 1);
        ASSERT_EQ(r.the_pair(0).anim, "wait");
        ASSERT_EQ((Point{r.the_pair(1).x, r.the_pair(1).y}), made[1]);
    }
    r.step();
    EXPECT_EQ(room.step, o_stage3d::fight_both);
    EXPECT_EQ(room.lock, 0);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(r.the_pair(k).anim, "move");
        // The countdown to the first shot is drawn at random, so only its range can be checked.
        // Tests that need a shot at a known step overwrite act_time with 1.
        EXPECT_GE(r.the_pair(k).act_time, 120);
        EXPECT_LE(r.the_pair(k).act_time, 180);
    }
}

TEST_P(StageFourPair, EachBossWalksTheCircuitOneAxisAtATimeAndClosesItsLap) {
    Room18 r(GetParam());
    r.start();
    // Far off, so the heroes strike nothing; shots fly on.
    const std::vector<Point> lap{{48, 64},  {48, 176},  {112, 176}, {112, 64}, {320, 64}, {320, 80},
                                 {224, 80}, {224, 176}, {352, 176}, {352, 64}, {368, 64}, {368, 192},
                                 {48, 192}, {48, 144},  {32, 144},  {32, 64}};
    // Sixteen legs bring the boss back to (32, 64), where it was made, so the last corner closes
    // the loop and n wraps from 15 to 0.
    EXPECT_EQ(corners(r, 0, 16), lap);
    EXPECT_EQ(r.the_pair(0).n, 0) << "round again";
}

TEST_P(StageFourPair, TheSecondBossWalksTheSameCircuitFromItsOtherCorner) {
    Room18 r(GetParam());
    r.start();
    // This is the first boss's lap from its twelfth corner on. The sixth entry, (48, 64), is that
    // lap's first corner, so it also covers the wrap from the end of the list to its start.
    const std::vector<Point> first_legs{{368, 192}, {48, 192}, {48, 144}, {32, 144}, {32, 64}, {48, 64}};
    EXPECT_EQ(corners(r, 1, 6), first_legs);
}

TEST(StageFourPair, ALegAlreadyDoneIsPassedInOneStepWithoutMoving) {
    Room18 r;
    o_enemy20& b = r.the_pair(0);
    // The boss stands at x 32, so the first leg has no distance left. It uses up one step to
    // advance n, and the second leg moves only on the next step: 64 + 2 = 66.
    b.pos = {{Axis::x, 32}, {Axis::y, 100}};
    // Called directly, work() sets the boss walking at once, without the room's 60 steps of
    // waiting.
    b.work();
    r.step();
    EXPECT_EQ(b.n, 1);
    EXPECT_EQ((Point{b.x, b.y}), (Point{32, 64}));
    r.step();
    EXPECT_EQ((Point{b.x, b.y}), (Point{32, 66}));
}

TEST(StageFourPair, WithoutACircuitABossStandsButStillShoots) {
    Room18 r;
    o_enemy20& b = r.the_pair(0);
    b.pos.clear();
    b.work();
    b.act_time = 1;
    NewInstances discs(r.w(), obj::o_blt_e37);
    // With act_time at 1 the shot state begins on step 1 and the discs leave on step 18, so 20
    // steps take in exactly one pair.
    r.step(20);
    EXPECT_EQ((Point{b.x, b.y}), (Point{32, 64}));
    EXPECT_EQ(discs.fresh().size(), 2u);
}

TEST_P(StageFourPair, ThePairShotLeavesLevelWithTheBossTwelvePixelsToEachSideWhileItWalks) {
    Room18 r(GetParam());
    r.start();
    o_enemy20& b = r.the_pair(0);
    b.act_time = 1;
    NewInstances discs(r.w(), obj::o_blt_e37);
    r.step();
    ASSERT_EQ(b.anim, "shot") << "the countdown ran out this step";
    int fired_at = -1;
    // Counting starts at 2 because the step that entered "shot" was the first.
    for (int s = 2; s <= 42; ++s) {
        const Point before{b.x, b.y};
        r.step();
        EXPECT_NE((Point{b.x, b.y}), before) << "it walks while it shoots, step " << s;
        // fresh() gives only what has appeared since the previous call, so calling it every step
        // ties the pair to the step that made it.
        const auto made = discs.fresh();
        if (made.empty()) continue;
        ASSERT_EQ(fired_at, -1) << "one pair per shot";
        fired_at = s;
        ASSERT_EQ(made.size(), 2u);
        // The order of creation matters here: the right-hand disc is made first, the left-hand one
        // second.
        auto* right = dynamic_cast<o_straight_shot*>(made[0]);
        auto* left = dynamic_cast<o_straight_shot*>(made[1]);
        ASSERT_TRUE(right && left);
        // Made at (x +- 12, y) and moved once by the runner since.
        EXPECT_DOUBLE_EQ(right->x, b.x + 12 + 6);
        EXPECT_DOUBLE_EQ(left->x, b.x - 12 - 6);
        // By now the boss is on its downward leg, since the first leg of 16 pixels takes only 8
        // steps. Equal y therefore means the discs are made from where the boss stands after this
        // step's walk, not before it.
        EXPECT_DOUBLE_EQ(right->y, b.y);
        EXPECT_DOUBLE_EQ(left->y, b.y);
        EXPECT_EQ(right->xd, 1);
        EXPECT_EQ(left->xd, -1);
        EXPECT_DOUBLE_EQ(right->direction, 0);
        EXPECT_DOUBLE_EQ(left->direction, 180);
        EXPECT_DOUBLE_EQ(right->speed, 6);
        EXPECT_DOUBLE_EQ(right->image_speed, 0.6);
        EXPECT_EQ(right->image_xscale, 1) << "never mirrored";
        EXPECT_DOUBLE_EQ(right->ap, 1);
    }
    EXPECT_EQ(fired_at, 18) << "as its fourth frame begins";
    EXPECT_EQ(b.anim, "move") << "42 steps of shot";
    EXPECT_GE(b.act_time, 120);
    EXPECT_LE(b.act_time, 180);
}

// The blow that takes hp across lowhp changes the boss only in "move"; in any
// other first-form state the end of its shot does.
TEST_P(StageFourPair, TheFormChangesOnceOnTheBlowThatCrossesLowhpOrAtTheEndOfAShot) {
    const int players = GetParam();
    const double low = players == 1 ? 20 : 28;
    struct Case {
        const char* what;
        const char* state;       // when the crossing blow lands
        // Zero means that no earlier blow is struck.
        double first_blow;       // a blow before, leaving hp above lowhp
        const char* after_blow;  // the state the crossing blow leaves
    };
    // clang-format off
    const Case cases[] = {
        {"in move, exactly to lowhp", "move", 0, "change"},
        {"in move, after a blow that stayed above", "move", 1, "change"},
        {"in shot: the shot goes on", "shot", 0, "shot"},
        {"in wait: nothing at once", "wait", 0, "wait"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The change comes only once per boss, so each case needs a new room.
        Room18 r(players);
        o_enemy20& b = r.the_pair(0);
        if (std::string(c.state) != "wait") r.start();
        if (c.first_blow) {
            r.hit(0, c.first_blow);
            EXPECT_EQ(b.anim, "move");
            EXPECT_DOUBLE_EQ(b.ohp, b.hp);
        }
        NewInstances discs(r.w(), obj::o_blt_e37);
        if (std::string(c.state) == "shot") {
            b.act_time = 1;
            r.step();
            ASSERT_EQ(b.anim, "shot");
        }
        // For one player this is 40 - 20 = 20, or 19 after the first blow of 1; for two it is 70 -
        // 28 = 42. Landing exactly on lowhp already counts as crossing it.
        r.hit(0, b.hp - low);  // to lowhp exactly
        EXPECT_DOUBLE_EQ(b.hp, low);
        EXPECT_DOUBLE_EQ(b.ohp, low);
        EXPECT_EQ(b.anim, c.after_blow);
        if (std::string(c.state) == "wait") {
            r.step(o_stage3d::start_delay);
            ASSERT_EQ(b.anim, "move");
            // The crossing was used up by the blow in "wait": ohp already equals lowhp, so a
            // further blow in "move" crosses nothing. The change still comes, but only at the end
            // of the next shot, which is why act_time is cut short below.
            r.hit(0, 1);  // below lowhp already: no change from move
            EXPECT_EQ(b.anim, "move");
            b.act_time = 1;
            r.step();
        }
        if (std::string(c.after_blow) != "change") {
            // One first-form shot: its pair, then the change at its end.
            size_t fired = 0;
            ASSERT_GT(r.until(
                          [&] {
                              // The discs are added up inside the condition because it runs as the
                              // steps go by; the total then shows that the shot was completed
                              // before the change.
                              fired += discs.fresh().size();
                              return b.anim == "change";
                          },
                          60),
                      0);
            EXPECT_EQ(fired, 2u);
        }
        ASSERT_EQ(b.anim, "change");
        EXPECT_DOUBLE_EQ(b.spd, 2) << "still walking at 2 while it changes";
        // The step that entered "change" is not counted: 39 more steps stay in it and the 40th
        // brings "move2" with its higher speed.
        for (int s = 1; s < 40; ++s) {
            r.step();
            ASSERT_EQ(b.anim, "change") << "step " << s;
        }
        r.step();
        EXPECT_EQ(b.anim, "move2") << "40 steps of change";
        EXPECT_DOUBLE_EQ(b.spd, 3);
        r.hit(0, 1);
        EXPECT_EQ(b.anim, "move2") << "the change never comes again";
        EXPECT_DOUBLE_EQ(r.the_pair(1).spd, 2) << "the other keeps its own form";
        EXPECT_TRUE(anim_is(r.the_pair(1), o_enemy20::S::move, o_enemy20::S::shot));
    }
}

TEST(StageFourPair, ABlowThatStaysAboveLowhpChangesNothing) {
    Room18 r;
    r.start();
    o_enemy20& b = r.the_pair(0);
    // For one player this is a blow of 40 - 20 - 1 = 19, which leaves 21, one point above the
    // threshold.
    r.hit(0, b.hp - b.lowhp - 1);
    EXPECT_EQ(b.anim, "move");
    EXPECT_DOUBLE_EQ(b.ohp, b.lowhp + 1);
}

TEST_P(StageFourPair, TheSecondFormThrowsOneOrbUpThatBurstsIntoTenDarts) {
    Room18 r(GetParam());
    r.start();
    o_enemy20& b = r.the_pair(0);
    // The second form is set directly, without any damage, so this test does not depend on the
    // health rule. act_time is set after the switch so that the value 1 is the one that counts.
    anim_switch(b, o_enemy20::S::move2);
    b.act_time = 1;
    NewInstances orbs(r.w(), obj::o_blt_e38);
    NewInstances discs(r.w(), obj::o_blt_e37);
    r.step();
    ASSERT_EQ(b.anim, "shot2");
    o_blt_e38* orb = nullptr;
    for (int s = 2; s <= 42; ++s) {
        r.step();
        for (Instance* i : orbs.fresh()) {
            EXPECT_EQ(s, 18);
            ASSERT_EQ(orb, nullptr);
            orb = dynamic_cast<o_blt_e38*>(i);
            ASSERT_NE(orb, nullptr);
            EXPECT_DOUBLE_EQ(orb->x, b.x);
            // Up is negative y, and gravity slows the orb before its first move: it rises 4 - 0.2
            // = 3.8, which puts it 15.8 above the boss.
            EXPECT_DOUBLE_EQ(orb->y, b.y - 12 - 4 + 0.2) << "made 12 above, moved once";
        }
    }
    EXPECT_EQ(b.anim, "move2");
    EXPECT_TRUE(discs.fresh().empty()) << "no pair in the second form";
    ASSERT_NE(orb, nullptr);
}

TEST(StageFourPair, TheOrbBurstsAtTheTopOfItsClimbIntoOneTurnedRing) {
    Room18 r;
    // Index 0 is right both times: once the first boss is gone, the other one moves down to index
    // 0.
    for (int k = 0; k < 2; ++k) r.w().destroy(r.the_pair(0));
    auto* orb = create<o_blt_e38>(200, 200);
    EXPECT_DOUBLE_EQ(orb->speed, 4);
    EXPECT_DOUBLE_EQ(orb->direction, 90);
    EXPECT_DOUBLE_EQ(orb->gravity, 0.2);
    EXPECT_DOUBLE_EQ(orb->image_speed, 0.6);
    // The id can still be looked up after the orb is gone, while the pointer must not be used
    // then.
    const int id = orb->id;
    NewInstances darts(r.w(), obj::o_blt_e39);
    // The climb loses 0.2 of its speed of 4 each step, so 4 / 0.2 = 20 steps bring it to rest.
    // After 19 it still rises at 0.2.
    r.step(19);
    ASSERT_TRUE(r.w().exists(id)) << "still climbing";
    // The position has to be read now, because the next step removes the orb. It is also the
    // bursting point, as the speed falls to zero on step 20 and the orb climbs no further.
    const double top_x = orb->x, top_y = orb->y;
    EXPECT_TRUE(darts.fresh().empty());
    r.step();
    EXPECT_FALSE(r.w().exists(id));
    const auto ring = darts.fresh();
    ASSERT_EQ(ring.size(), 10u);
    // One random turn is shared by the whole ring, keeping the darts 36 degrees apart. With a turn
    // of 7 they fly at 7, 43 and so on up to 331; the largest stays below 334, so no angle wraps
    // past 360.
    const double turn = ring[0]->direction;
    EXPECT_GE(turn, 0);
    EXPECT_LT(turn, 10);
    for (size_t i = 0; i < ring.size(); ++i) {
        auto* d = dynamic_cast<o_straight_shot*>(ring[i]);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(d->direction, 36.0 * double(i) + turn, 1e-9);
        EXPECT_DOUBLE_EQ(d->image_angle, d->direction);
        EXPECT_DOUBLE_EQ(d->speed, 4.5);
        EXPECT_EQ(d->xd, 0);
        // Each dart starts at the bursting point and has already moved once, by its speed of 4.5
        // along its own direction.
        EXPECT_NEAR(d->x, top_x + lengthdir_x(4.5, d->direction), 1e-9);
        EXPECT_NEAR(d->y, top_y + lengthdir_y(4.5, d->direction), 1e-9);
    }
    // An orb cleared away before its top makes no ring.
    create<o_blt_e38>(200, 200);
    r.step(5);
    EXPECT_EQ(r.w().count(obj::o_blt_e38), 1);
    r.w().destroy(*r.w().find(obj::o_blt_e38, 0));
    // This also empties the record, so the check after the next 30 steps sees only darts made
    // later. Those 30 steps run well past the orb's twentieth, when it would have burst.
    for (Instance* d : darts.fresh()) ADD_FAILURE() << "a dart at " << d->x;
    r.step(30);
    EXPECT_TRUE(darts.fresh().empty());
}

TEST(StageFourPair, TheOverlayIsDrawnInTheSecondFormOnly) {
    Room18 r;
    o_enemy20& b = r.the_pair(0);
    const auto whole = [&] { b.draw_me(); };
    const auto body = [&] { b.draw_self(); };
    // "change" belongs with the first form here: the overlay appears only once "move2" begins.
    for (auto s : {o_enemy20::S::move, o_enemy20::S::shot, o_enemy20::S::change}) {
        anim_switch(b, s);
        EXPECT_EQ(r.picture(whole), r.picture(body)) << b.anim;
    }
    for (auto s : {o_enemy20::S::move2, o_enemy20::S::shot2}) {
        anim_switch(b, s);
        EXPECT_NE(r.picture(whole), r.picture(body)) << b.anim;
    }
}

TEST_P(StageFourPair, TheFirstDeathChangesNothingTheSecondClearsTheFieldAndEndsTheStage) {
    const int players = GetParam();
    Room18 r(players);
    o_stage3d& room = r.room();
    r.start();
    // The counter runs one behind the number on screen: 3 goes with "STAGE 4 CLEAR", and it
    // becomes 4 when the room is left.
    globals().stage = 3;
    const int first_id = r.the_pair(0).id;
    // This blow takes the boss from full health to zero and so crosses lowhp as well, but death
    // takes precedence over the change of form.
    r.hit(0, r.the_pair(0).hp);
    EXPECT_EQ(r.w().count(obj::o_enemy20), 2) << "the dead one stays for its series";
    o_enemy20& first = dynamic_cast<o_enemy20&>(*r.w().get(first_id));
    EXPECT_EQ(first.anim, "die");
    EXPECT_FALSE(first.visible);
    EXPECT_EQ(first.miss, 1);
    EXPECT_EQ(room.step, o_stage3d::fight_one);
    create<o_straight_shot>(200, 100, obj::o_blt_e37)->aim(1);
    auto* lasting = create<o_blt_e38>(150, 120);
    lasting->normal = 0;
    // The handle of the playing music is kept, so comparing it later would also reveal a track
    // that had been stopped and started again.
    const int voice = audio_ctrl()->bgm_is_playing();
    r.step();
    EXPECT_GE(r.w().count(obj::o_bullet_e), 2) << "the shots fly on";
    EXPECT_EQ(audio_ctrl()->bgm_is_playing(), voice) << "the music goes on";

    // Its series ends without a report.
    ASSERT_GT(r.until([&] { return !r.w().exists(first_id); }, 160), 0);
    EXPECT_EQ(room.step, o_stage3d::fight_one);
    EXPECT_EQ(room.alarm[0], -1);

    // With the first boss gone, the survivor has become index 0.
    o_enemy20* second = r.pair(0);
    ASSERT_NE(second, nullptr);
    const int second_id = second->id;
    // A new orb is needed because the earlier one has a climb of only 20 steps, far shorter than
    // the wait for the first boss to disappear.
    create<o_blt_e38>(150, 120)->normal = 0;
    r.hit(0, second->hp);
    EXPECT_EQ(room.step, o_stage3d::both_dying);
    EXPECT_EQ(r.w().count(obj::o_bullet_e), 0) << "every enemy shot, whatever its normal";
    EXPECT_EQ(audio_ctrl()->PrimaryTrack.state, Track::State::stop);
    EXPECT_EQ(room.alarm[0], 200);
    EXPECT_EQ(room.lock, 0);

    // The alarm was set to 200 in the step of the blow: 199 steps must pass without the clear, and
    // the next one brings it.
    for (int s = 1; s < 200; ++s) {
        r.step();
        ASSERT_EQ(room.step, o_stage3d::both_dying) << "step " << s;
        ASSERT_FALSE(r.text_shown("STAGE 4 CLEAR"));
    }
    EXPECT_FALSE(r.w().exists(second_id)) << "gone after its own series";
    EXPECT_EQ(audio_ctrl()->bgm_is_playing(), noone);
    r.step();  // 200 steps after the second death start: the clear
    EXPECT_EQ(room.step, o_stage3d::cleared);
    EXPECT_TRUE(r.sounded("snd_clear"));
    EXPECT_TRUE(r.text_shown("STAGE 4 CLEAR"));
    EXPECT_EQ(globals().play, 0);
    EXPECT_EQ(room.lock, 1);
    r.step(149);
    EXPECT_EQ(room.step, o_stage3d::cleared);
    r.step();
    EXPECT_EQ(room.step, o_stage3d::fade_out);
    // The step that entered the fade counts as its first, so these 39 make 40 and the room changes
    // on the one after.
    r.step(39);
    EXPECT_EQ(r.w().room(), r_stage3d);
    EXPECT_TRUE(r.text_shown("STAGE 4 CLEAR"));
    r.step();  // the fade's 41st step
    EXPECT_EQ(r.w().room(), r_cutscene);
    EXPECT_EQ(globals().stage, 4);
}

TEST(StageFourPair, TwoDeathsInOneStepEndTheFightOnceAndReportsOutOfTurnChangeNothing) {
    Room18 r;
    o_stage3d& room = r.room();
    // Before the fight starts, the room ignores every report, even a death.
    for (BossReport what : {BossReport::fight_starts, BossReport::dying, BossReport::gone}) room.boss_report(what);
    EXPECT_EQ(room.step, o_stage3d::waiting);
    r.start();
    ASSERT_EQ(room.step, o_stage3d::fight_both);
    room.boss_report(BossReport::fight_starts);
    // Neither report counts while both bosses fight; only dying moves the room on from there.
    room.boss_report(BossReport::gone);
    EXPECT_EQ(room.step, o_stage3d::fight_both);

    // Both bosses brought to one hit from death, then both struck in the same step.
    o_enemy20& a = r.the_pair(0);
    o_enemy20& b = r.the_pair(1);
    a.hp = b.hp = 1;
    // Both bosses are put on one spot and their circuits emptied, so they cannot walk apart and a
    // single blow reaches both.
    a.x = b.x = 200;
    a.y = b.y = 120;
    a.pos.clear();
    b.pos.clear();
    r.hit(0, 1);
    EXPECT_EQ(a.anim, "die");
    EXPECT_EQ(b.anim, "die");
    EXPECT_EQ(room.step, o_stage3d::both_dying);
    EXPECT_EQ(room.alarm[0], 200);
    // This disc is made after the field was cleared. The alarm would read 200 even if it were set
    // again, so the disc still being there is what shows that the extra report did nothing.
    create<o_straight_shot>(200, 100, obj::o_blt_e37);
    room.boss_report(BossReport::dying);  // a third: nothing
    EXPECT_EQ(room.alarm[0], 200);
    EXPECT_EQ(r.w().count(obj::o_blt_e37), 1) << "the field is cleared once";
}

// Each TEST_P runs twice, with its name ending in One or Two for the number of players.
INSTANTIATE_TEST_SUITE_P(Players, StageFourPair, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param == 1 ? "One" : "Two"; });

TEST(StageFourPair, TheRoomKeepsTheCircuitClearOfEverySolid) {
    Room18 r;
    const BBox body = r.the_pair(0).bbox();
    // The rectangle is the circuit's extent widened by the body box, 14 pixels left and up and 13
    // right and down, giving 18 to 381 across and 34 to 205 down. The lap's highest row is y 64,
    // so starting from 48 checks 16 pixels more than the bosses use. If the circuit or the
    // sprite's mask grows, these numbers have to follow.
    EXPECT_EQ(r.w().collision_rectangle(32 - 14, 48 - 14, 368 + 13, 192 + 13, obj::o_plat, nullptr), nullptr);
    // The circuit fits the body box as the sprite's mask gives it.
    EXPECT_GE(body.left, 32 - 14);
    EXPECT_LE(body.bottom, 64 + 13);
    // Row 208 lies just 3 pixels below the bottom of the rectangle checked above.
    EXPECT_NE(r.w().collision_point(88, 208, obj::o_wall, nullptr), nullptr) << "a floor under the heroes";
}
