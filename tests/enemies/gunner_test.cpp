// The three gunners: when their shots leave, from where, how fast, and the
// edges of their cycles (out of view, turning, hits).
#include <gtest/gtest.h>
#include <cmath>
#include "core/common.h"
#include "core/main.h"
#include "enemies/o_enemy02.h"
#include "enemies/o_enemy03.h"
#include "enemies/o_enemy17.h"
#include "enemies/o_straight_shot.h"
#include "enemy_fixture.h"
#include "support/new_instances.h"

using namespace tb;
using namespace tb::test;
using namespace tb::enemytest;

namespace {

// The steps at which shots of `shot` were made, stepping on from step `done`
// (counted from the coming-in step, 1) to step `last`.
struct Shot {
    double x, y, direction, speed, xd, xscale;
};
struct Shots {
    std::vector<int> at;
    std::vector<Shot> made;  // each as it was at the end of the step it was made in
};

Shots watch(EnemyFixture& f, int shot, int done, int last) {
    Shots out;
    NewInstances shots(f.w(), shot);
    for (int step = done + 1; step <= last; ++step) {
        f.tick();
        for (Instance* s : shots.fresh()) {
            out.at.push_back(step);
            out.made.push_back({s->x, s->y, s->direction, s->speed, dynamic_cast<o_bullet_e&>(*s).xd, s->image_xscale});
        }
    }
    return out;
}

std::vector<int> burst_from(int first) {
    std::vector<int> v;
    for (int k = 0; k < 6; ++k) v.push_back(first + 8 * k);
    return v;
}

}  // namespace

TEST(StandingGunner, BurstsOfSixAfterEachWaitThePelletsFlyingStraightAt8) {
    struct Case {
        int object;
        int idle_tm;
    };
    for (const Case c : {Case{obj::o_enemy02, 60}, Case{obj::o_enemy02a, 50}, Case{obj::o_enemy02b, 60}}) {
        SCOPED_TRACE(c.object);
        EnemyFixture f;
        auto& e = f.make<o_enemy02>(c.object, 300, 150);
        f.hero(0, 100, 149);  // to its left
        f.tick();             // step 1: it comes in and starts waiting
        ASSERT_EQ(e.anim, "idle");
        EXPECT_EQ(e.image_xscale, -1);
        const int first = 1 + c.idle_tm + 3;  // the wait, then tick 4 of the burst
        const int period = c.idle_tm + 47;
        Shots s = watch(f, obj::o_blt_e00, 1, first + period + 48);
        std::vector<int> expect = burst_from(first);
        for (int t : burst_from(first + period)) expect.push_back(t);
        EXPECT_EQ(s.at, expect);
        // The first pellet: 12 px ahead and 12 up, then 8 px a step to the left.
        const Shot& p = s.made.front();  // made in the step, moved once by the step's motion
        EXPECT_EQ(p.xd, -1);
        EXPECT_EQ(p.xscale, -1);
        EXPECT_DOUBLE_EQ(p.direction, 180);
        EXPECT_DOUBLE_EQ(p.speed, 8);
        EXPECT_DOUBLE_EQ(p.x, 300 - 12 - 8);
        EXPECT_DOUBLE_EQ(p.y, 149 - 12);
    }
}

TEST(StandingGunner, APelletBurnsOutWhenItsFramesHavePlayedOnceThroughWallsAndAll) {
    EnemyFixture f;
    f.wall(216, 100, 16, 100);
    auto& p = *create<o_straight_shot>(200, 150, obj::o_blt_e00);
    p.aim(1);
    const int id = p.id;
    int lived = 0;
    while (f.w().exists(id) && lived < 40) {
        f.tick();
        ++lived;
        if (f.w().exists(id)) {
            EXPECT_DOUBLE_EQ(p.x, 200 + 8 * lived);
        }
    }
    EXPECT_EQ(lived, 24);  // 24 frames at one a step: 184 px of flight
}

TEST(StandingGunner, OutOfViewABurstFiresNothingButStillRunsItsSixCycles) {
    EnemyFixture f;
    auto& e = f.make<o_enemy02>(obj::o_enemy02, 300, 150);
    f.tick(61);
    ASSERT_EQ(e.anim, "shot");
    e.x = 900;  // the view has left it
    f.tick(46);
    EXPECT_EQ(e.anim, "shot");
    f.tick();
    EXPECT_EQ(e.anim, "idle");
    EXPECT_EQ(f.count(obj::o_blt_e00), 0);
}

TEST(StandingGunner, AllSixGoOneWayAndAHitDelaysTheBurstByHalfItsFreeze) {
    EnemyFixture f;
    auto& e = f.make<o_enemy02>(obj::o_enemy02, 300, 150);
    TargetHero& h = f.hero(0, 100, 149);
    f.tick(61);  // the burst has begun, facing left
    ASSERT_EQ(e.anim, "shot");
    h.x = 500;  // the hero goes behind it
    f.blow(h.id, e.x, e.y - 8, 1, 20);
    EXPECT_DOUBLE_EQ(e.hp, 1);
    // Frozen for 10 steps after tick 2: every pellet leaves 10 steps late.
    Shots s = watch(f, obj::o_blt_e00, 62, 130);
    EXPECT_EQ(s.at, burst_from(64 + 10));
    for (const Shot& p : s.made) EXPECT_EQ(p.direction, 180);
}

TEST(SquattingGunner, StandsUpToFireOneBoltAndCrouchesLowBetween) {
    struct Case {
        int object;
        int squat_tm;
    };
    for (const Case c : {Case{obj::o_enemy03, 40}, Case{obj::o_enemy03a, 20}}) {
        SCOPED_TRACE(c.object);
        EnemyFixture f;
        auto& e = f.make<o_enemy03>(c.object, 300, 150);
        EXPECT_EQ(e.mask_index, spr_mask_enemy);  // full height while it waits
        f.hero(0, 100, 149);
        f.tick();
        ASSERT_EQ(e.anim, "squat");
        EXPECT_EQ(e.mask_index, spr_mask_enemy_low);
        EXPECT_EQ(e.image_xscale, -1);
        const int first = 1 + c.squat_tm + 23;
        const int period = c.squat_tm + 47;
        f.tick(c.squat_tm);
        EXPECT_EQ(e.anim, "shot");
        EXPECT_EQ(e.mask_index, spr_mask_enemy);
        Shots s = watch(f, obj::o_blt_e01, 1 + c.squat_tm, first + period);
        EXPECT_EQ(s.at, (std::vector<int>{first, first + period}));
        const Shot& b = s.made.front();
        EXPECT_DOUBLE_EQ(b.speed, 5);
        EXPECT_DOUBLE_EQ(b.direction, 180);
        EXPECT_EQ(b.xd, -1);
        EXPECT_DOUBLE_EQ(b.x, 300 - 13 - 5);
        EXPECT_DOUBLE_EQ(b.y, 149 - 22);
    }
}

TEST(SquattingGunner, FiresFromUpTo8PixelsOutsideTheViewAndNotTurnedWhileStanding) {
    struct Case {
        double x;
        bool fires;
    };
    // Its box, from spr_mask_enemy, reaches 5 px right of its origin.
    for (const Case c : {Case{-12, true}, Case{-13, false}}) {
        SCOPED_TRACE(c.x);
        EnemyFixture f;
        auto& e = f.make<o_enemy03>(obj::o_enemy03, 100, 150);
        TargetHero& h = f.hero(0, 300, 149);
        f.tick(41);  // came in facing the hero, now standing up
        ASSERT_EQ(e.anim, "shot");
        h.x = 10;  // the hero goes behind it: it does not turn
        e.x = c.x;
        f.tick(23);
        EXPECT_EQ(f.count(obj::o_blt_e01), c.fires ? 1 : 0);
        EXPECT_EQ(e.image_xscale, 1);
        if (c.fires) {
            EXPECT_DOUBLE_EQ(f.w().find(obj::o_blt_e01, 0)->x, c.x + 13 + 5);  // and one step on
        }
        f.tick(24);
        EXPECT_EQ(e.anim, "squat");
    }
}

TEST(WalkingGunner, WalksThenStopsToFireAFanSlantingDownOnItsSide) {
    EnemyFixture f;
    f.plat(0, 200, 2000, 16);
    auto& e = f.make<o_enemy17>(obj::o_enemy17, 200, 199);
    e.image_xscale = -1;
    f.hero(0, 350, 199);  // it never turns to face a hero
    f.tick();
    ASSERT_EQ(e.anim, "walk");
    EXPECT_EQ(e.xd, -1);
    f.tick();
    EXPECT_DOUBLE_EQ(e.x, 199.5);
    Shots s = watch(f, obj::o_blt_e29, 2, 1 + 70 + 85 + 1);
    ASSERT_EQ(s.made.size(), 6u);
    EXPECT_EQ(s.at, (std::vector<int>{71, 71, 71, 156, 156, 156}));
    EXPECT_DOUBLE_EQ(e.x, 200 - 0.5 * 140);  // it stood still while it fired
    const double dirs[] = {192, 210, 228};
    for (int i = 0; i < 3; ++i) {
        const Shot& b = s.made[i];
        EXPECT_NEAR(b.direction, dirs[i], 1e-9);
        EXPECT_DOUBLE_EQ(b.speed, 4);
        EXPECT_EQ(b.xd, -1);
        EXPECT_EQ(b.xscale, -1);
        // From 17 px ahead and 19 up, one step along its line.
        EXPECT_NEAR(b.x, 165 - 17 + 4 * std::cos(dirs[i] * M_PI / 180), 1e-9);
        EXPECT_NEAR(b.y, 198 - 19 - 4 * std::sin(dirs[i] * M_PI / 180), 1e-9);
    }
}

TEST(WalkingGunner, BacksAwayFromALedgeStillFacingItsWayAndHitsNeverPauseIt) {
    EnemyFixture f;
    f.plat(0, 200, 230, 16);  // the floor ends at column 229
    auto& e = f.make<o_enemy17>(obj::o_enemy17, 200, 199);
    TargetHero& h = f.hero(0, 350, 100);
    f.tick();
    ASSERT_EQ(e.xd, 1);
    int steps = 0;
    while (e.xd == 1 && steps < 60) {
        f.tick();
        ++steps;
    }
    ASSERT_EQ(e.xd, -1);
    EXPECT_EQ(e.image_xscale, 1);
    // A heavy blow flashes it and costs health, nothing more.
    const double x = e.x;
    f.blow(h.id, e.x, e.y - 10, 1, 30);
    EXPECT_DOUBLE_EQ(e.hp, 7);
    f.tick();
    EXPECT_DOUBLE_EQ(e.x, x - 1);
    f.tick(40);  // its first stop, at step 71
    // Its fan still goes to the side it faces.
    ASSERT_EQ(f.count(obj::o_blt_e29), 3);
    EXPECT_NEAR(f.w().find(obj::o_blt_e29, 0)->direction, 348, 1e-9);
}

TEST(WalkingGunner, OutOfViewItStopsAsLongButFiresNothing) {
    EnemyFixture f;
    f.plat(0, 200, 2000, 16);
    auto& e = f.make<o_enemy17>(obj::o_enemy17, 300, 199);
    f.tick();
    e.x = 900;
    f.tick(70);
    EXPECT_EQ(e.anim, "shot");
    EXPECT_EQ(f.count(obj::o_blt_e29), 0);
    f.tick(14);
    EXPECT_EQ(e.anim, "shot");
    f.tick();
    EXPECT_EQ(e.anim, "walk");
}
