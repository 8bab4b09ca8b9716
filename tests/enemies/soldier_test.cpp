// The sword-and-magic soldier: waking, the choice at a walk's end, the cast,
// the parry of a hero's missile, its death; and its spell.
#include <gtest/gtest.h>
#include <cmath>
#include "core/common.h"
#include "enemies/o_blt_e04.h"
#include "enemies/o_enemy06.h"
#include "enemy_fixture.h"
#include "player/effects.h"
#include "player/o_blt_p01.h"
#include "support/new_instances.h"

using namespace tb;
using namespace tb::test;
using namespace tb::enemytest;

namespace {

// Ground at 200 and a soldier standing on it at x (its feet at 199), in view.
struct Soldier : EnemyFixture {
    // The world holds the soldier and drops it on death, so a test that may kill it asks alive(),
    // which looks up the saved id, before it reads through e.
    o_enemy06* e;
    int id;
    explicit Soldier(double x = 200, int two = 0) {
        // Set before the soldier is made, so whatever its creation reads from the globals already
        // sees the wanted number of players.
        globals().two = two;
        plat(0, 200, 2000, 16);
        e = &make<o_enemy06>(obj::o_enemy06, x, 200);
        id = e->id;
    }
    bool alive() { return w().exists(id); }
    // Seen and asleep.
    void come_in() {
        // One step is enough to come into view. A failed ASSERT here leaves only this helper, not
        // the test that called it.
        tick();
        ASSERT_EQ(e->anim, "idle");
    }
    // Woken by the hero the test placed, and on its first walk.
    void to_walk() {
        // The test must first place a hero near enough to wake it; the time limit ends the wait if
        // none does, and the ASSERT then fails.
        come_in();
        while (e->anim != "walk" && time() < 100) tick();
        ASSERT_EQ(e->anim, "walk");
    }
    // The sign of xd is the way it flies: -1 goes left, 1 goes right. The owner is the id of the
    // hero who fired.
    o_blt_p01& missile(int owner, double x, double y, double xd) {
        auto& m = make<o_blt_p01>(obj::o_blt_p01, x, y);
        m.init(owner, xd);
        return m;
    }
};

}  // namespace

TEST(Soldier, WakesForAHeroWithin128AcrossAnd16Up) {
    struct Case {
        double dx, dy;
        bool wakes;
    };
    // Both limits are inclusive: 128 across and 16 up or down still wake it, while one pixel more
    // on either axis leaves it asleep, however close the other axis is.
    for (const Case c : {Case{128, -16, true}, Case{-128, 16, true}, Case{129, 0, false}, Case{-129, -16, false},
                         Case{0, -17, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Soldier f;
        f.hero(0, f.e->x + c.dx, f.e->y + c.dy);
        f.come_in();
        EXPECT_TRUE(f.e->visible);
        EXPECT_EQ(f.e->miss, 0);
        f.tick();  // the sleeper looks every 2 steps
        EXPECT_EQ(f.e->anim, c.wakes ? "idle2" : "idle");
        // 40 steps outlast the 30 of waking and end inside the 30 of the first walk, so a woken
        // soldier must be found walking.
        f.tick(40);
        EXPECT_EQ(f.e->anim, c.wakes ? "walk" : "idle");
    }
}

TEST(Soldier, AHitWakesTheSleeperOnlyAndItsHealthIsEightWithTwoPlayers) {
    for (int two : {0, 1}) {
        SCOPED_TRACE(two);
        Soldier f(200, two);
        EXPECT_DOUBLE_EQ(f.e->hp, 8);
        TargetHero& h = f.hero(0, 900, 199);  // far: it would sleep on
        f.come_in();
        f.tick(10);
        ASSERT_EQ(f.e->anim, "idle");
        f.blow(h.id, f.e->x, f.e->y - 10);
        EXPECT_EQ(f.e->anim, "idle2");
        EXPECT_DOUBLE_EQ(f.e->hp, 7);
        // Counts the steps left after the blow; the loop ends on the first step that shows another
        // animation.
        int waking = 0;
        while (f.e->anim == "idle2") {
            f.tick();
            ++waking;
        }
        EXPECT_EQ(waking, 30);
        EXPECT_EQ(f.e->anim, "walk");
        EXPECT_EQ(f.e->image_xscale, 1) << "it turns to the hero as it sets off";
        // A later blow does not start the waking again.
        f.tick(10);
        f.blow(h.id, f.e->x, f.e->y - 10);
        EXPECT_DOUBLE_EQ(f.e->hp, 6);
        EXPECT_EQ(f.e->anim, "walk");
    }
}

TEST(Soldier, AWalkEndsInAChargeWithin104AndInACastBeyond) {
    struct Case {
        double d;
        const char* next;
    };
    for (const Case c : {Case{104, "run"}, Case{105, "cast"}, Case{-104, "run"}}) {
        SCOPED_TRACE(c.d);
        Soldier f;
        // The hero stands 20 px off only to wake it; the loop below then sets the distance under
        // test before each step.
        TargetHero& h = f.hero(0, f.e->x + 20, f.e->y);
        f.to_walk();
        int steps = 0;
        while (f.e->anim == "walk" && steps < 60) {
            // The hero keeps its distance to where the soldier's step takes it.
            h.x = f.e->x + (c.d > 0 ? 1 : -1) * f.e->walk_spd + c.d;
            f.tick();
            ++steps;
        }
        // The choice falls at the end of a full walk of 30 steps, not as soon as the hero is in
        // range.
        EXPECT_EQ(steps, 30);
        EXPECT_EQ(f.e->anim, c.next);
        EXPECT_EQ(f.e->image_xscale, c.d > 0 ? 1 : -1);
    }
}

TEST(Soldier, AChargeEndsInALeapingSlashThatLandsAndChargesAgain) {
    Soldier f;
    TargetHero& h = f.hero(0, f.e->x + 20, f.e->y);
    f.to_walk();
    // 100 px is inside the 104 that choose a charge, and the hero then stays put while the soldier
    // closes in.
    h.x = f.e->x + 100;
    while (f.e->anim == "walk") f.tick();
    ASSERT_EQ(f.e->anim, "run");
    double x = f.e->x;
    f.tick();
    EXPECT_DOUBLE_EQ(f.e->x, x + 2);
    while (f.e->anim == "run") f.tick();
    ASSERT_EQ(f.e->anim, "asword");
    // The charge turns into the slash once the hero is 48 px away or nearer.
    EXPECT_LE(std::abs(h.x - f.e->x), 48);
    const double y = f.e->y;
    x = f.e->x;
    f.tick();
    EXPECT_DOUBLE_EQ(f.e->x, x + 3.5);
    EXPECT_LT(f.e->y, y) << "it leaps";
    while (f.e->anim == "asword") f.tick();
    EXPECT_DOUBLE_EQ(f.e->y, 199);
    EXPECT_EQ(f.e->anim, "run") << "the hero is still near";
}

TEST(Soldier, CastsThreeSpellsStraightAheadOnlyInView) {
    for (bool seen : {true, false}) {
        SCOPED_TRACE(seen);
        Soldier f;
        TargetHero& h = f.hero(0, f.e->x - 20, f.e->y);
        f.to_walk();
        // 300 px is well beyond 104, so the walk ends in a cast.
        h.x = f.e->x - 300;
        while (f.e->anim == "walk") f.tick();
        ASSERT_EQ(f.e->anim, "cast");
        EXPECT_EQ(f.e->mask_index, spr_mask_enemy06_cast);
        const double x = f.e->x, y = f.e->y;
        // The view moves away only after the cast has begun, so what is tested is the making of
        // each spell, not the choice to cast.
        if (!seen) f.w().camera.x = 1000;  // 8 px beyond its box is still too far
        NewInstances spells(f.w(), obj::o_blt_e04);
        std::vector<int> at;
        // Entered from the walk's last frame change, the cast counts from the next step.
        for (int s = 1; f.e->anim == "cast"; ++s) {
            f.tick();
            for (Instance* i : spells.fresh()) {
                at.push_back(s);
                // The spell is seen after its first step: for a soldier at 180 it is made at 166
                // and found at 163, so adding the 3 gives 166 back.
                EXPECT_DOUBLE_EQ(i->x + 3, x - 14) << "made 14 px ahead and moved on in its first step";
                EXPECT_DOUBLE_EQ(i->y, y - 9);
                EXPECT_DOUBLE_EQ(i->direction, 180);
                EXPECT_DOUBLE_EQ(i->speed, 3);
            }
            EXPECT_DOUBLE_EQ(f.e->x, x) << "it stands while it casts";
        }
        // Spells come 12 steps apart. Out of view none is made, yet the cast still runs its course
        // and returns to the walk.
        const std::vector<int> expect = seen ? std::vector<int>{16, 28, 40} : std::vector<int>{};
        EXPECT_EQ(at, expect);
        EXPECT_EQ(f.e->anim, "walk");
        EXPECT_EQ(f.e->mask_index, spr_mask_enemy);
    }
}

TEST(Soldier, ItsSpellFliesLevelAndEndsAtTheFirstWall) {
    Soldier f;
    f.wall(100, 150, 16, 50);
    auto* s = create<o_blt_e04>(160, 190);
    s->init(-1);
    const int id = s->id;
    EXPECT_DOUBLE_EQ(s->xd, -1);
    f.tick();
    EXPECT_DOUBLE_EQ(s->x, 157);
    EXPECT_DOUBLE_EQ(s->y, 190);
    // The 1 is the step already taken above.
    const int steps = 1 + f.until_gone(id, 39);
    EXPECT_FALSE(f.w().exists(id));
    // After 12 steps it is at 160 - 36 = 124 and its box begins at 118, still clear; the 13th
    // takes it to 121, and 121 - 6 = 115 touches the wall.
    EXPECT_EQ(steps, 13) << "its box (6 px either side) reaches the wall's last column, 115";
}

TEST(Soldier, ParriesAMissileWhileWalkingUntouchableAndTheBladeCancelsIt) {
    struct Case {
        double dx;
        double facing;
    };
    for (const Case c : {Case{40, 1}, Case{-40, -1}}) {
        SCOPED_TRACE(c.dx);
        Soldier f;
        // With dx 40 the hero is 80 px to the left, near enough to wake it, and the missile comes
        // from the right, so facing 1 can only come from the missile.
        TargetHero& h = f.hero(0, f.e->x - c.dx * 2, f.e->y);  // behind the missile's way
        f.to_walk();
        const double hp = f.e->hp;
        o_blt_p01& m = f.missile(h.id, f.e->x + c.dx + 60 * (c.dx > 0 ? 1 : -1), f.e->y - 12, c.dx > 0 ? -1 : 1);
        const int mid = m.id;
        // Not yet in reach, 60 px beyond the 56 of the watch.
        f.tick();
        ASSERT_EQ(f.e->anim, "walk");
        NewInstances blasts(f.w(), obj::o_eft04);
        int steps = 0;
        while (f.e->anim == "walk" && steps < 60) {
            f.tick();
            ++steps;
        }
        ASSERT_EQ(f.e->anim, "sword");
        EXPECT_EQ(f.e->image_xscale, c.facing) << "turned to the missile";
        EXPECT_EQ(f.e->wudi, 1);
        while (f.w().exists(mid) && f.e->anim == "sword") f.tick();
        EXPECT_FALSE(f.w().exists(mid));
        // A cancelled missile leaves o_eft04, while one that strikes a body leaves o_blt_p03; the
        // two counts tell a parry from a hit.
        EXPECT_EQ(blasts.fresh().size(), 1u) << "the cancelled missile's burst";
        EXPECT_EQ(f.w().count(obj::o_blt_p03), 0) << "no explosion that hurts";
        EXPECT_DOUBLE_EQ(f.e->hp, hp);
        while (f.e->anim == "sword") f.tick();
        EXPECT_EQ(f.e->anim, "walk");
        EXPECT_EQ(f.e->wudi, 0);
        EXPECT_EQ(f.count(obj::o_hitbox_e), 0);
    }
}

TEST(Soldier, AMissileInReachAtItsOwnXTurnsItLeft) {
    Soldier f;
    TargetHero& h = f.hero(0, f.e->x + 60, f.e->y);
    f.to_walk();
    ASSERT_EQ(f.e->image_xscale, 1);
    o_blt_p01& m = f.missile(h.id, f.e->x, f.e->y - 12, 1);
    // Without speed or acceleration the missile hangs at the soldier's own x, so neither side is
    // nearer. The soldier faced right, towards the hero, hence -1 shows that the tie goes to the
    // left.
    m.speed = 0;
    m.acc = 0;
    f.tick();
    EXPECT_EQ(f.e->anim, "sword");
    EXPECT_EQ(f.e->image_xscale, -1);
    EXPECT_DOUBLE_EQ(f.e->hp, 8) << "the body ignores it while it swings";
}

TEST(Soldier, AMissileStrikesTheSleeperAndWakesIt) {
    Soldier f;
    TargetHero& h = f.hero(0, 900, 199);
    f.come_in();
    // Asleep it does not parry: the same kind of missile that a walking soldier cuts down costs it
    // a point here.
    o_blt_p01& m = f.missile(h.id, f.e->x + 30, f.e->y - 12, -1);
    const int mid = m.id;
    f.until_gone(mid, 30);
    EXPECT_FALSE(f.w().exists(mid));
    EXPECT_DOUBLE_EQ(f.e->hp, 7);
    EXPECT_EQ(f.e->anim, "idle2");
    EXPECT_EQ(f.w().count(obj::o_blt_p03), 1) << "the missile burst on it";
}

TEST(Soldier, DiesOnTheEighthBlowWithItsBurstAndAnItem) {
    Soldier f;
    TargetHero& h = f.hero(0, 900, 199);
    f.come_in();
    int blows = 0;
    while (f.alive() && blows < 10) {
        f.blow(h.id, f.e->x, f.e->y - 8);
        ++blows;
        // No step follows the fatal blow, so the counts below see the world just as that blow left
        // it.
        if (f.alive()) f.tick(10);
    }
    EXPECT_EQ(blows, 8);
    EXPECT_FALSE(f.alive());
    EXPECT_EQ(f.count(obj::o_eft01), 1);
    EXPECT_EQ(f.count(obj::o_item_b), 1) << "one item of the three kinds";
}
