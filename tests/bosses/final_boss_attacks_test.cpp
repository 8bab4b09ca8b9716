// The final boss's summon of falling bolts and its dash, in room 21; the bolt
// on its own.
#include <gtest/gtest.h>
#include <cmath>
#include "enemies/o_blt_e48.h"
#include "enemies/o_hitbox_e.h"
#include "player/o_blt_p01.h"
#include "final_boss_fixture.h"
#include "core/camera.h"

using namespace tb;
using namespace tb::test;

namespace {

// Null stands for a boss without a box as well as for an instance of another type, so callers
// assert the result before they read it.
o_hitbox_e* open_hitbox(StageFive& r, const o_enemy22& b) {
    return b.hitbox == noone ? nullptr : dynamic_cast<o_hitbox_e*>(r.w().get(b.hitbox));
}

}  // namespace

// The hero on either side of the boss: the summon's six bolts fall in a row in
// front of it, 54 pixels apart from 24 pixels ahead, 10 steps apart.
TEST(FinalBossSummon, SixBoltsInARowAheadOfTheBossThenBackToStanding) {
    for (const double side : {-1.0, 1.0}) {
        SCOPED_TRACE(side);
        StageFive r;
        o_enemy22& b = r.the_boss();
        o_player* h = r.hero(0);
        ASSERT_NE(h, nullptr);
        const double hero_x = side < 0 ? 88 : 376;
        // The hero is put back in every step, so the boss has the same side to turn to whenever it
        // casts. The existence check keeps the pointer from being used after the hero is gone.
        r.watch = [&] {
            if (r.w().exists(h->id)) h->x = hero_x;
        };
        ASSERT_GT(r.until_state("skill"), 0);
        // Where the whole row stays inside the view (bolts leaving it are gone at once).
        b.x = side < 0 ? 333 : 60;
        // The watcher has to stand before the cast begins, since the first bolt appears in the
        // very step that enters skilla.
        NewInstances bolts(r.w(), obj::o_blt_e48);
        ASSERT_GT(r.until_state("skilla"), 0);
        EXPECT_EQ(b.image_xscale, side) << "turned to the hero while casting";
        const double bx = b.x, by = b.y;
        struct Made {
            int step;
            double x, y;
            o_blt_e48* bolt;
        };
        std::vector<Made> made;
        const int start = r.steps;
        // Runs after every step, so a bolt is read in the step it was made, before it falls from
        // its starting height. A failed ASSERT leaves only this lambda, not the test; the count of
        // six further down then catches the bolt that was not recorded.
        auto collect = [&] {
            for (Instance* i : bolts.fresh()) {
                auto* bolt = dynamic_cast<o_blt_e48*>(i);
                ASSERT_NE(bolt, nullptr);
                EXPECT_TRUE(r.sounded("snd_shot"));
                made.push_back({r.steps - start, bolt->x, bolt->y, bolt});
                EXPECT_DOUBLE_EQ(bolt->ty, by);
                EXPECT_DOUBLE_EQ(bolt->spd, 8);
                EXPECT_EQ(bolt->image_xscale, side);
                EXPECT_EQ(bolt->xd, side);
                EXPECT_DOUBLE_EQ(bolt->ap, 2);
                EXPECT_DOUBLE_EQ(bolt->delay, 1);
            }
        };
        // Picks up the first bolt at step 0, before the wait below moves time on.
        collect();
        ASSERT_EQ(r.until(
                      [&] {
                          collect();
                          return b.anim == "stand";
                      },
                      100),
                  60)
            << "back to standing 60 steps after the first bolt";
        ASSERT_EQ(made.size(), 6u);
        // Facing left from 333, the bolts stand at 309, 255, 201, 147, 93 and 39, made at steps 0,
        // 10, 20, 30, 40 and 50. The boss stands again 10 steps after the last.
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(made[k].step, 10 * k);
            EXPECT_DOUBLE_EQ(made[k].x, bx + side * (24 + 54 * k));
            EXPECT_DOUBLE_EQ(made[k].y, cam_y() + 16);
        }
        EXPECT_DOUBLE_EQ(b.x, bx) << "the boss does not move while it summons";
    }
}

TEST(FinalBossSummon, EachBoltBurstsOnTheFloorWhereItFell) {
    StageFive r;
    o_enemy22& b = r.the_boss();
    ASSERT_GT(r.until_state("skill"), 0);
    b.x = 333;
    ASSERT_GT(r.until_state("skilla"), 0);
    // The hero is not pinned here, so the side is taken from the boss itself once it has begun to
    // cast.
    const double bx = b.x, by = b.y, side = b.image_xscale;
    NewInstances bursts(r.w(), obj::o_eft14);
    std::vector<double> xs;
    // Bolts made 10 steps apart fall the same distance at the same speed, so the bursts arrive in
    // the order of the casts and can be compared by index.
    ASSERT_GT(r.until(
                  [&] {
                      for (Instance* e : bursts.fresh()) {
                          xs.push_back(e->x);
                          EXPECT_DOUBLE_EQ(e->y, by);
                          EXPECT_EQ(e->image_xscale, side);
                      }
                      return xs.size() == 6;
                  },
                  100),
              0)
        << ::testing::PrintToString(xs);
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(xs[k], bx + side * (24 + 54 * k));
}

// A bolt falls by its own speed, a frame a step, and stops at its height however
// far the last step overshoots.
TEST(FinalBossSummon, ABoltStopsAtItsHeightAndLeavesItsBurstThere) {
    struct Fall {
        double above;
        int steps;
    };
    // At 10 pixels a step, a fall of 50 ends exactly on the height in step 5. A fall of 55 has
    // covered 50 by then, and step 6 would carry it 5 pixels too far, yet the burst must still be
    // at 150.
    for (const Fall f : {Fall{50, 5}, Fall{55, 6}}) {
        SCOPED_TRACE(f.above);
        StageFive r;
        auto* bolt = create<o_blt_e48>(200, 150 - f.above);
        bolt->init(1, 10, 150);
        NewInstances bursts(r.w(), obj::o_eft14);
        // Kept apart from the bolt, whose pointer must not be read after the step that destroys
        // it.
        const int id = bolt->id;
        // Covers the steps before the last one, in which the bolt must still be falling freely;
        // the step after the loop is the one that ends it.
        for (int s = 1; s < f.steps; ++s) {
            r.step();
            ASSERT_TRUE(r.w().exists(id)) << "step " << s;
            EXPECT_DOUBLE_EQ(bolt->y, 150 - f.above + 10 * s);
            EXPECT_DOUBLE_EQ(bolt->image_index, s);
        }
        r.step();
        EXPECT_FALSE(r.w().exists(id));
        const auto made = bursts.fresh();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_DOUBLE_EQ(made[0]->x, 200);
        EXPECT_DOUBLE_EQ(made[0]->y, 150);
        EXPECT_EQ(made[0]->image_xscale, 1);
        EXPECT_EQ(made[0]->depth, 3);
    }
}

// The dash: 120 steps at 6, 7 or 8 pixels a step, turning at every wall it
// meets, with a harmless box kept ahead of it.
TEST(FinalBossDash, BouncesOffTheWallsForOneHundredTwentyStepsKeepingItsBoxAhead) {
    for (const uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        StageFive r(r_stage4c, 1, seed);
        ASSERT_GT(r.until_state("run"), 0);
        o_enemy22& b = r.the_boss();
        // The speed differs between dashes, so the one found here becomes the measure for the rest
        // of this dash, with the sign left to the facing.
        const double spd = std::abs(b.xspd);
        EXPECT_TRUE(spd == 6 || spd == 7 || spd == 8) << spd;
        EXPECT_EQ(b.xspd > 0 ? 1 : -1, b.image_xscale);
        o_hitbox_e* box = open_hitbox(r, b);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->sprite_index, spr_hitbox_large);
        EXPECT_DOUBLE_EQ(box->ap, 0);
        EXPECT_DOUBLE_EQ(box->delay, 1);
        EXPECT_EQ(box->owner, b.id);
        const double box_scale = box->image_xscale;
        int bounces = 0, steps = 0;
        double facing = b.image_xscale;
        while (b.anim == "run") {
            // Counted before the step is taken, so the step that ends the dash is included in the
            // 120. The limit keeps a dash that never ends from hanging the test.
            ASSERT_LT(++steps, 200);
            r.step();
            // In the ending step the speed is already zero and the box closed, so the checks below
            // would no longer hold.
            if (b.anim != "run") break;
            if (b.image_xscale != facing) {
                ++bounces;
                facing = b.image_xscale;
            }
            EXPECT_DOUBLE_EQ(b.xspd, facing * spd) << "turned and reversed in the same step";
            // The walls' faces are at 16 and 384, and the boss reaches 8 pixels to either side of
            // its x.
            EXPECT_GE(b.x, 16 + 8);
            EXPECT_LE(b.x, 384 - 8);
            // One box is carried along for the whole dash, not closed and opened again at a turn.
            ASSERT_EQ(open_hitbox(r, b), box);
            EXPECT_DOUBLE_EQ(box->x, b.x + 24 * facing) << "ahead of the boss";
            EXPECT_DOUBLE_EQ(box->y, b.y - 23);
            EXPECT_EQ(box->image_xscale, box_scale) << "the box keeps the scale it was opened with";
        }
        EXPECT_EQ(steps, 120);
        // Even at 6 pixels a step the dash covers 720 pixels, while x has only 352 between its
        // limits, so at least one turn is certain.
        EXPECT_GE(bounces, 1);
        EXPECT_EQ(b.anim, "stand");
        EXPECT_DOUBLE_EQ(b.xspd, 0);
        EXPECT_EQ(b.hitbox, noone);
        EXPECT_EQ(r.w().count(obj::o_hitbox_e), 0);
    }
}

TEST(FinalBossDash, TheBoxHurtsNobodyTheBodyStrikesForTwo) {
    StageFive r;
    ASSERT_GT(r.until_state("run"), 0);
    o_enemy22& b = r.the_boss();
    o_player* h = r.hero(0);
    ASSERT_NE(h, nullptr);
    // The hero has to be able to lose health, or the check that the box does no harm would prove
    // nothing.
    r.immortal = false;
    globals().hp[0] = 8;
    h->stop();  // no blink left over from the attacks before
    // Far enough ahead that only the box reaches the hero in the coming step.
    h->x = b.x + b.image_xscale * 34;
    h->y = b.y;
    r.step();
    ASSERT_EQ(b.anim, "run");
    EXPECT_DOUBLE_EQ(globals().hp[0], 8);
    // The wait stops at the first loss, so 8 falling to 6 is a single strike of 2.
    ASSERT_GT(r.until([&] { return globals().hp[0] < 8; }, 10), 0);
    EXPECT_DOUBLE_EQ(globals().hp[0], 6);
}

TEST(FinalBossDash, AMissileMeetingTheBoxAheadIsCancelled) {
    StageFive r;
    ASSERT_GT(r.until_state("run"), 0);
    o_enemy22& b = r.the_boss();
    const o_hitbox_e* box = open_hitbox(r, b);
    ASSERT_NE(box, nullptr);
    // Taken before the missile flies, to show at the end that none of its damage reached the boss.
    const double hp = b.hp;
    // Flying on ahead of the dash, inside the box and clear of the body.
    auto* missile = create<o_blt_p01>(box->x + 4 * b.image_xscale, box->y);
    missile->init(r.hero(0)->id, b.image_xscale);
    const int id = missile->id;
    // Set up before the step, so that only a blast made by this meeting is counted.
    NewInstances blasts(r.w(), obj::o_eft04);
    r.step();
    EXPECT_FALSE(r.w().exists(id));
    EXPECT_EQ(blasts.fresh().size(), 1u) << "a harmless blast in its place";
    EXPECT_EQ(r.w().count(obj::o_blt_p03), 0) << "no explosion that hurts";
    EXPECT_DOUBLE_EQ(b.hp, hp);
}
