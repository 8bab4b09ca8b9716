// The heroes' shots against the real walkers, walls and enemy shots: the
// returning throw and its catch, the missile and its explosion, the burst
// shell and its fragments, the punch waves, and the end outside the view.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "core/common.h"
#include "core/main.h"
#include "enemies/o_bullet_e.h"
#include "enemies/o_hitbox_e.h"
#include "player/o_blt_p00.h"
#include "player/o_blt_p01.h"
#include "player/o_blt_p02.h"
#include "player/o_blt_p04.h"
#include "player_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// A world with the real enemies, a floor and a hero standing still at x.
struct ShotWorld {
    // Must stay declared before hero, whose initializer uses pw; members are initialized in the
    // order of their declaration.
    PlayerWorld pw{0, false, Enemies::real};
    o_corvel& hero;
    // The comma operator lays the floor before the hero is made, so the hero has ground under it
    // from its first step.
    explicit ShotWorld(double x = 200, double facing = 1)
        : hero((pw.floor(), pw.hero(0, x, PlayerWorld::stand_y, "stand", facing))) {}

    // A shot fired by the hero from (x, y), made the way the hero makes one.
    template <class T = o_bullet_p>
    T& fire(int object, double x, double y, double xd) {
        // The free create takes the position first and the object last, the other way round from
        // World::create. A T the object is not built as gives null here and the throw below.
        auto* s = dynamic_cast<T*>(create(x, y, object));
        if (!s) throw std::runtime_error("not a player shot of that class");
        s->init(hero.id, xd);
        return *s;
    }
    // The hero's own throw of sub-weapon v; the shot it made.
    o_bullet_p& use(int vice) {
        // Vice picks the sub-weapon, and 50 rounds are enough for one use of it. The ammo is
        // overwritten, so a test that counts rounds starts from 50.
        pw.g().vice[0] = vice;
        pw.g().ammo[0] = 50;
        pw.tap(0, Key::weapon);
        // Six steps bring the throw to the point where the shot exists and has moved once: the
        // missile test finds its x at xstart + 1 with a speed of 1.
        pw.step(6);
        // Finds the first instance of that object, so an earlier shot of the same kind must be
        // gone before this is called again.
        auto* s = dynamic_cast<o_bullet_p*>(pw.w().find(hero.wblt[vice], 0));
        if (!s) throw std::runtime_error("the hero fired nothing");
        return *s;
    }
    // Looks the id up in the world, which no longer yields an instance once it is destroyed.
    bool alive(const Instance& i) { return pw.w().get(i.id) != nullptr; }
    // An enemy shot or hitbox whose box is spr_hitbox_enemy's (20 x 16 around its origin).
    Instance& enemy_thing(int object, double x, double y, double delay) {
        Instance* i = pw.w().create(object, x, y);
        i->sprite_index = spr_hitbox_enemy;
        // Shots and hitboxes each have their own delay field, so whichever cast succeeds sets it;
        // the other gives null and is passed over.
        if (auto* s = dynamic_cast<o_bullet_e*>(i)) s->delay = delay;
        if (auto* h = dynamic_cast<Hitbox*>(i)) h->delay = delay;
        return *i;
    }
};

bool started(const std::vector<int>& sounds, int snd) {
    return std::find(sounds.begin(), sounds.end(), snd) != sounds.end();
}

}  // namespace

// ---- the returning throw ----

TEST(ReturningThrow, SlowsForTwentyStepsThenHomesBackAndIsCaughtAboveItsThrower) {
    for (double facing : {1.0, -1.0}) {
        ShotWorld s(200, facing);
        o_bullet_p& t = s.use(0);
        EXPECT_EQ(t.direction, facing > 0 ? 0 : 180);
        EXPECT_EQ(t.image_angle, t.direction);
        EXPECT_EQ(t.image_xscale, 1) << "turned, not mirrored";
        EXPECT_EQ(t.delay, 4);
        auto& thr = dynamic_cast<o_blt_p00&>(t);
        // The expected speed is tracked alongside the shot: 6.7 after one step, 1.3 after
        // nineteen. The floor of 0.3 is not reached before the shot turns.
        double speed = 7;
        for (int k = 1; k <= 19; ++k) {
            s.pw.step();
            speed = std::max(0.3, speed - 0.3);
            ASSERT_TRUE(s.alive(t)) << "not caught while flying out, step " << k;
            EXPECT_EQ(thr.step, 0) << k;
            EXPECT_NEAR(t.speed, speed, 1e-9) << k;
            EXPECT_EQ(t.image_index, k < 5 ? 0 : 1) << k;
        }
        s.pw.step();
        EXPECT_EQ(thr.step, 1) << "returning 20 steps after the throw";
        // The twentieth step already speeds up again: 1.3 + 0.3 = 1.6.
        EXPECT_NEAR(t.speed, speed + 0.3, 1e-9);
        // Home: caught in the first Step that finds it within 16 pixels of the
        // point 20 above the hero, and in no earlier one.
        const double tx = s.hero.x, ty = s.hero.y - 20;
        int steps = 0;
        double before = 0;
        while (s.alive(t) && steps < 200) {
            // Measured ahead of the step, because the catch is judged on where the shot is when
            // its Step runs. After the step the distance would belong to the next check.
            before = point_distance(t.x, t.y, tx, ty);
            s.pw.step();
            ++steps;
            if (s.alive(t)) {
                EXPECT_GT(before, 16) << steps;
                EXPECT_LE(t.speed, 8 + 1e-9);
            }
        }
        EXPECT_FALSE(s.alive(t)) << "never came back";
        EXPECT_LE(before, 16) << "caught from too far";
        EXPECT_GT(steps, 5);
        EXPECT_EQ(s.pw.g().ammo[0], 49) << "nothing given back";
    }
}

// Each case gives the present direction, the wanted one and the result with a limit of 60. From 0
// to 270 the shorter way is 90 degrees backwards, cut to 60, so the result is -60: a limited turn
// is not brought back into 0 to 360. A target within the limit is returned as it is, so 350 to 10
// gives 10 and not 370.
TEST(ReturningThrow, TurnsAtMostSixtyDegreesAnUpdateTheShorterWay) {
    struct Case {
        double dir, target, after;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, 0},       {0, 30, 30},     {0, 60, 60},      {0, 90, 60},    {90, 0, 30},
        {0, 180, 60},    {180, 0, 120},   // straight behind: the way of the difference's sign
        {0, 270, -60},   {10, 340, 340},  {350, 10, 10},    {10, 300, -50},
        {100, 350, 40},  {400, 30, 30},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_NEAR(o_blt_p00::steer(c.dir, c.target, 60), c.after, 1e-9) << c.dir << " to " << c.target;
}

TEST(ReturningThrow, OutlivesTheViewAndEndsTheStepAfterItsThrowerGoes) {
    ShotWorld s(8, -1);  // at the view's left edge, throwing out of it
    o_bullet_p& t = s.use(0);
    // Fifteen steps end while the throw is still on its way out, since it turns at the twentieth.
    for (int i = 0; i < 15; ++i) s.pw.step();
    ASSERT_LT(t.bbox_right(), 0) << "wholly outside the view";
    ASSERT_TRUE(s.alive(t));
    int steps = 0;
    while (s.alive(t) && steps < 200) {
        s.pw.step();
        ++steps;
    }
    EXPECT_FALSE(s.alive(t)) << "caught after coming back";

    // The same throw in a second world, with the thrower removed while the shot is outside the
    // view. The shot is still there right after the removal and ends in its own next step.
    ShotWorld g(8, -1);
    o_bullet_p& t2 = g.use(0);
    g.pw.step(15);
    g.pw.w().destroy(g.hero);
    ASSERT_TRUE(g.alive(t2));
    g.pw.step();
    EXPECT_FALSE(g.alive(t2));
}

TEST(ReturningThrow, PassesThroughWallsAndEnemiesStrikingThemOutAndBack) {
    ShotWorld s(200);
    // Five hit points let the walker live through both blows, 5 to 4 on the way out and 4 to 3 on
    // the way back, so it is there to be struck twice.
    o_enemy00& e = s.pw.walker(230, 5);
    s.pw.wall(250, 150, 16, 49);
    o_bullet_p& t = s.use(0);
    s.pw.step(8);
    EXPECT_DOUBLE_EQ(e.hp, 4) << "struck on the way out";
    EXPECT_TRUE(s.alive(t));
    EXPECT_GT(t.x, 250) << "flew on through the walker and into the wall";
    for (int i = 0; i < 200 && s.alive(t); ++i) s.pw.step();
    EXPECT_FALSE(s.alive(t)) << "caught";
    EXPECT_DOUBLE_EQ(e.hp, 3) << "struck again on the way back, more than 10 steps later";
}

// ---- the missile and its explosion ----

TEST(Missile, SpeedsUpBy0Point3AStepToNine) {
    // The hero stands far to the left to give the missile room: reaching full speed takes 27 steps
    // and about 140 pixels.
    ShotWorld s(20);
    o_bullet_p& m = s.use(1);
    EXPECT_EQ(m.speed, 1);
    EXPECT_EQ(m.image_speed, 0.5);
    EXPECT_EQ(m.delay, 6);
    EXPECT_DOUBLE_EQ(m.x, m.xstart + 1);
    for (int k = 1; k <= 30 && s.alive(m); ++k) {
        const double x = m.x;
        s.pw.step();
        if (!s.alive(m)) break;
        // The speed rises before the move, so the first step covers 1.3. Step 26 gives 8.8, and
        // step 27 would give 9.1 but is capped at 9.
        const double expected = std::min(1 + 0.3 * k, 9.0);
        EXPECT_NEAR(m.speed, expected, 1e-9) << k;
        EXPECT_NEAR(m.x - x, expected, 1e-9) << k;
        if (k == 27) {
            EXPECT_EQ(m.speed, 9);
        }
    }
}

TEST(Missile, ExplodesOnceOnTheEnemiesItStrikes) {
    ShotWorld s;
    o_enemy00& a = s.pw.walker(260, 3);
    o_enemy00& b = s.pw.walker(260, 3);  // two in the same place, struck in the same step
    // The walkers take no blows until they have come into view, so this step has to come before
    // the missile is fired.
    s.pw.step();                         // both come into view
    auto& m = s.fire(obj::o_blt_p01, 240, 185, 1);
    int steps = 0;
    while (s.alive(m) && steps < 30) {
        s.pw.step();
        ++steps;
    }
    // Guards what follows: if the loop ran out its 30 steps with the missile still flying, there
    // would be no explosion to look up.
    ASSERT_FALSE(s.alive(m));
    ASSERT_EQ(s.pw.count(obj::o_blt_p03), 1);
    EXPECT_TRUE(started(s.pw.sounds(), snd_boom));
    auto& boom = dynamic_cast<o_blt_p03&>(*s.pw.w().find(obj::o_blt_p03, 0));
    EXPECT_DOUBLE_EQ(boom.x, m.x);
    EXPECT_EQ(boom.owner, s.hero.id);
    EXPECT_EQ(boom.n, 0);
    EXPECT_EQ(boom.xd, 1);
    EXPECT_EQ(boom.delay, 2);
    EXPECT_EQ(boom.speed, 0);
    // The missile's blow landed on one enemy only; the explosion strikes the
    // other at once and the first only once that player's ten steps are over.
    EXPECT_DOUBLE_EQ(a.hp + b.hp, 5);
    // The sum of both walkers is compared because the test does not fix which of the two the
    // missile strikes: 3 + 3 goes to 5 with its blow, then to 4 when the explosion strikes the
    // other.
    const double struck = s.pw.g().time;
    s.pw.step();
    EXPECT_DOUBLE_EQ(a.hp + b.hp, 4);
    // Steps through times struck + 2 to struck + 9 with no further loss. The step after the loop
    // reaches struck + 10, when the first walker can be struck again.
    while (s.pw.g().time < struck + 9) {
        s.pw.step();
        EXPECT_DOUBLE_EQ(a.hp + b.hp, 4) << s.pw.g().time - struck;
    }
    s.pw.step();
    EXPECT_DOUBLE_EQ(a.hp + b.hp, 3);
    while (s.alive(boom)) s.pw.step();
    // The other walker was struck one step later, so its ten steps also end within the explosion's
    // life, and the sum falls from 3 to 2.
    EXPECT_DOUBLE_EQ(a.hp + b.hp, 2);
    EXPECT_EQ(s.pw.count(obj::o_blt_p03), 0);
}

TEST(Missile, ExplodesOnAWallWhileTheExplosionIgnoresWalls) {
    ShotWorld s;
    // Covers columns 262 to 265 and rows 150 to 198, which puts it across the missile's path at
    // height 185.
    s.pw.wall(262, 150, 4, 49);
    auto& m = s.fire(obj::o_blt_p01, 240, 185, 1);
    for (int i = 0; i < 12 && s.alive(m); ++i) s.pw.step();
    ASSERT_FALSE(s.alive(m));
    EXPECT_EQ(s.pw.count(obj::o_blt_p03), 1);
    // Together with the next check this brackets the place: the front of the box has reached the
    // wall's first column while the origin is still short of it.
    EXPECT_GE(m.bbox_right(), 262) << "burst where it met the wall";
    EXPECT_LT(m.x, 262);

    // An explosion over a wall and a walker stays and strikes it.
    ShotWorld t;
    o_enemy00& e = t.pw.walker(300, 3);
    // The wall's columns 296 and 297 lie between the explosion's origin at 290 and the walker at
    // 300.
    t.pw.wall(296, 150, 2, 49);
    t.pw.step();
    auto& boom = t.fire(obj::o_blt_p03, 290, 185, 1);
    t.pw.step();
    EXPECT_TRUE(t.alive(boom));
    EXPECT_DOUBLE_EQ(e.hp, 2);
}

TEST(Missile, WithoutItsHeroMakesNoExplosion) {
    ShotWorld s;
    s.pw.wall(262, 150, 16, 49);
    auto& m = s.fire(obj::o_blt_p01, 240, 185, 1);
    // Removed after init, so the missile carries the id of an owner that no longer exists. It
    // still ends at the wall, but nothing is made in its place.
    s.pw.w().destroy(s.hero);
    for (int i = 0; i < 12 && s.alive(m); ++i) s.pw.step();
    EXPECT_FALSE(s.alive(m));
    EXPECT_EQ(s.pw.count(obj::o_blt_p03), 0);
}

TEST(Missile, AFreezingEnemyShotOrHitboxCancelsItHarmlessly) {
    struct Case {
        int object;
        double delay;
        bool cancels;
    };
    // A delay above 0 is what cancels the missile. Both 0 and -1 let it through, so the sign
    // matters and not just being nonzero.
    for (const Case c :
         {Case{obj::o_bullet_e, 1, true}, Case{obj::o_bullet_e, 0, false}, Case{obj::o_bullet_e, -1, false},
          Case{obj::o_hitbox_e, 8, true}, Case{obj::o_hitbox_e, 0, false}}) {
        const std::string what =
            std::string(c.object == obj::o_bullet_e ? "shot" : "hitbox") + " delay " + std::to_string(c.delay);
        ShotWorld s;
        o_enemy00& e = s.pw.walker(300, 3);
        Instance& thing = s.enemy_thing(c.object, 270, 185, c.delay);
        if (auto* h = dynamic_cast<Hitbox*>(&thing)) h->owner = e.id;
        s.pw.step();
        // The order along the path decides the test: the missile starts at 240, the enemy's box
        // covers about 260 to 280, and the walker stands behind it at 300.
        auto& m = s.fire(obj::o_blt_p01, 240, 185, 1);
        for (int i = 0; i < 20 && s.alive(m); ++i) s.pw.step();
        ASSERT_FALSE(s.alive(m)) << what;
        EXPECT_TRUE(s.pw.w().get(thing.id)) << what << ": the enemy's is unaffected";
        if (c.cancels) {
            EXPECT_EQ(s.pw.count(obj::o_eft04), 1) << what;
            EXPECT_TRUE(started(s.pw.sounds(), snd_boom)) << what;
            EXPECT_EQ(s.pw.count(obj::o_blt_p03), 0) << what;
            EXPECT_LT(m.x, 290) << what;
            // Twenty more steps give a late blow or explosion time to show itself before the
            // walker's hit points are checked.
            s.pw.step(20);
            EXPECT_DOUBLE_EQ(e.hp, 3) << what;
        } else {
            EXPECT_EQ(s.pw.count(obj::o_eft04), 0) << what;
            EXPECT_EQ(s.pw.count(obj::o_blt_p03), 1) << what << ": flew on to the enemy";
            EXPECT_DOUBLE_EQ(e.hp, 2) << what;
        }
    }
}

TEST(Missile, TheExplosionEndsWithItsAnimationOrOutsideTheView) {
    ShotWorld s;
    auto& x = s.fire<o_blt_p03>(obj::o_blt_p03, 100, 100, 1);
    EXPECT_EQ(x.image_speed, 0.7);
    EXPECT_EQ(x.depth, 3);
    int steps = 0;
    while (s.alive(x) && steps < 100) {
        s.pw.step();
        ++steps;
    }
    // Eight frames at 0.7 a step take 11.4 steps, so the twelfth is the one that ends it.
    EXPECT_EQ(steps, int(std::ceil(8 / 0.7)));  // eight frames
    auto& y = s.fire<o_blt_p03>(obj::o_blt_p03, 450, 100, 1);
    s.pw.step();
    EXPECT_FALSE(s.alive(y));
}

// ---- the burst shell ----

TEST(BurstShell, FliesOutTurnsBackAndBurstsIntoFiveFragmentsInItsFacing) {
    for (double facing : {1.0, -1.0}) {
        for (int n : {0, 1}) {
            // Built directly rather than as a ShotWorld, which places player 0 alone. The loop's n
            // also serves as the two-player switch.
            PlayerWorld pw(n, false, Enemies::real);
            pw.floor();
            o_corvel& h = pw.hero(n, 200, PlayerWorld::stand_y, "stand", facing);
            pw.g().vice[n] = 2;
            pw.g().ammo[n] = 50;
            pw.tap(n, Key::weapon);
            pw.step(6);
            auto* shell = dynamic_cast<o_blt_p02*>(pw.w().find(h.wblt[2], 0));
            ASSERT_NE(shell, nullptr);
            EXPECT_EQ(shell->direction, facing > 0 ? 0 : 180);
            EXPECT_EQ(shell->speed, 5);
            EXPECT_EQ(shell->delay, 10);
            // The start of the shell's flight is the base for the positions below, which makes
            // them independent of where the hero's hand is.
            const double x0 = shell->xstart;
            // One move was made within the six steps above, so eleven more make twelve moves of 5:
            // 60 pixels out.
            pw.step(11);
            EXPECT_EQ(shell->step, 0);
            EXPECT_DOUBLE_EQ(shell->x, x0 + 60 * facing);
            pw.step();
            EXPECT_EQ(shell->step, 1);
            // The turn adds 180 without wrapping, so a shell thrown to the left ends up at 360
            // rather than 0. Its image_xscale keeps the facing of the throw, which the fragments
            // take over.
            EXPECT_EQ(shell->direction, facing > 0 ? 180 : 360);
            EXPECT_EQ(shell->image_xscale, facing);
            pw.step(3);
            EXPECT_EQ(pw.count(obj::o_blt_p02a), 0);
            pw.step();  // 16 steps after the throw
            // Four moves of 5 back from x0 + 60 bring the shell to x0 + 40, the place where the
            // fragments start.
            EXPECT_EQ(pw.count(h.wblt[2]), 0);
            const int fragment = n == 0 ? obj::o_blt_p02a : obj::o_blt_p02c;
            // Player 2's fragments are o_blt_p02c but count as o_blt_p02a as well, so both counts
            // give 5 for either player.
            ASSERT_EQ(pw.count(obj::o_blt_p02a), 5);
            ASSERT_EQ(pw.count(fragment), 5);
            std::vector<o_blt_p02a*> f;
            for (int i = 0; i < 5; ++i) f.push_back(dynamic_cast<o_blt_p02a*>(pw.w().find(fragment, i)));
            for (int i = 0; i < 5; ++i) {
                SCOPED_TRACE(testing::Message() << "facing " << facing << " player " << n << " fragment " << i);
                EXPECT_EQ(f[i]->object_index, fragment);
                EXPECT_DOUBLE_EQ(f[i]->xstart, x0 + 40 * facing) << "in front of the throw";
                // The five vertical speeds are -4, -2, 0, 2 and 4, from the first fragment to the
                // last.
                EXPECT_DOUBLE_EQ(f[i]->yspd, (i - 2) * 2.0);
                EXPECT_EQ(f[i]->image_xscale, facing);
                EXPECT_EQ(f[i]->n, n);
                EXPECT_EQ(f[i]->owner, h.id);
                EXPECT_EQ(f[i]->delay, 10);
            }
            // The fan for ten steps (the first in the step of the burst), then
            // five parallel lines at 8 a step.
            pw.step(9);
            for (int i = 0; i < 5; ++i) {
                // The burst was 40 in front of the throw, and ten steps of 4 add another 40.
                // Fragment 0 has meanwhile risen by 4 * 10 = 40 pixels.
                EXPECT_DOUBLE_EQ(f[i]->x, x0 + (40 + 40) * facing);
                EXPECT_DOUBLE_EQ(f[i]->y, f[i]->ystart + (i - 2) * 2.0 * 10);
            }
            pw.step();
            for (int i = 0; i < 5; ++i) {
                // One step at the new speed of 8 takes x from 80 to 88, while y stays at the value
                // reached after the tenth step.
                EXPECT_DOUBLE_EQ(f[i]->x, x0 + 88 * facing);
                EXPECT_DOUBLE_EQ(f[i]->y, f[i]->ystart + (i - 2) * 2.0 * 10) << "straight on";
            }
        }
    }
}

TEST(BurstShell, NoFragmentsWhenItLeavesTheViewOrItsHeroIsGone) {
    // Near the view's right edge, so the shell is wholly outside before its 16 steps are up and
    // ends without bursting.
    ShotWorld out(392);
    out.use(2);
    out.pw.step(20);
    EXPECT_EQ(out.pw.count(obj::o_blt_p02), 0);
    EXPECT_EQ(out.pw.count(obj::o_blt_p02a), 0);

    ShotWorld gone(200);
    o_bullet_p& shell = gone.use(2);
    gone.pw.w().destroy(gone.hero);
    // More than the 16 steps a shell needs to burst, so the missing fragments are not just late.
    gone.pw.step(20);
    EXPECT_FALSE(gone.alive(shell));
    EXPECT_EQ(gone.pw.count(obj::o_blt_p02a), 0);
}

TEST(BurstShell, ShellAndFragmentsPassThroughWallsAndEnemies) {
    ShotWorld s(200);
    o_enemy00& e = s.pw.walker(240, 9);
    s.pw.wall(236, 150, 2, 49);
    // Lets the walker come into view before the shell is made.
    s.pw.step();
    o_bullet_p& shell = s.use(2);
    s.pw.step(8);
    EXPECT_DOUBLE_EQ(e.hp, 8) << "struck on the way out";
    EXPECT_TRUE(s.alive(shell));
    // The wall covers columns 236 and 237, so a left side beyond 237 means the whole box has come
    // through.
    EXPECT_GT(shell.bbox_left(), 237) << "through the wall";
    s.pw.step(8);  // back towards the walker, and the burst over it
    ASSERT_EQ(s.pw.count(obj::o_blt_p02a), 5);
    s.pw.step(10);
    EXPECT_EQ(s.pw.count(obj::o_blt_p02a), 5) << "none stopped";
    // Asks just for some further loss, since how many blows the returning shell and the fragments
    // land is left open.
    EXPECT_LT(e.hp, 8);
}

// ---- the punch waves ----

TEST(PunchWave, TheLevelOneWaveEndsAtItsFirstWallOrBlowTheLevelTwoWavePassesThrough) {
    struct Case {
        int object;
        int life;
    };
    // First the bare lifetime with nothing in the way: 3 steps for the level-one wave, 4 for the
    // level-two wave.
    for (const Case c : {Case{obj::o_blt_p04, 3}, Case{obj::o_blt_p05, 4}}) {
        ShotWorld s;
        auto& w = s.fire(c.object, 100, 180, -1);
        EXPECT_EQ(w.direction, 180);
        EXPECT_EQ(w.image_xscale, -1);
        EXPECT_EQ(w.speed, 6);
        int steps = 0;
        while (s.alive(w) && steps < 20) {
            s.pw.step();
            ++steps;
        }
        EXPECT_EQ(steps, c.life) << s.pw.w().objects().name(c.object);
    }
    // A wall between the hero and a walker whom the wave reaches only in its third step.
    for (int object : {obj::o_blt_p04, obj::o_blt_p05}) {
        const bool passes = object == obj::o_blt_p05;
        ShotWorld s;
        s.pw.wall(222, 150, 2, 49);
        o_enemy00& e = s.pw.walker(240, 3);
        s.pw.step();
        auto& w = s.fire(object, 212, 180, 1);
        // The wave starts at 212 and moves 6 a step, so it meets the wall at 222 in this first
        // step.
        s.pw.step();
        EXPECT_EQ(s.alive(w), passes) << s.pw.w().objects().name(object);
        // Four more steps outlast either wave. The walker has lost a hit point if the wave got
        // through and none if the wall ended it.
        s.pw.step(4);
        EXPECT_DOUBLE_EQ(e.hp, passes ? 2 : 3) << s.pw.w().objects().name(object);
    }
}

TEST(PunchWave, TheLevelOneWaveFliesOnPastAnEnemyThatIgnoresItAndEndsOnTheNext) {
    ShotWorld s;
    o_enemy00& ignoring = s.pw.walker(226, 3);
    o_enemy00& next = s.pw.walker(238, 3);
    s.pw.step();
    // Sets the time until which this walker ignores player 0 far ahead, so the wave overlaps it
    // without a blow landing.
    ignoring.miss_time[0] = s.pw.g().time + 100;
    auto& w = s.fire(obj::o_blt_p04, 212, 180, 1);
    s.pw.step();
    EXPECT_TRUE(s.alive(w));
    EXPECT_DOUBLE_EQ(ignoring.hp, 3);
    // A level-one wave lives three steps at most, so its end alone would prove little; the hit
    // point the second walker loses shows that it was struck.
    s.pw.step(2);
    EXPECT_FALSE(s.alive(w));
    EXPECT_DOUBLE_EQ(next.hp, 2);
    EXPECT_DOUBLE_EQ(ignoring.hp, 3);
}

// ---- the punch itself ----

TEST(PunchHitbox, StrikesAWalkerWithItsFreezeAndStaysOpen) {
    ShotWorld s(200);
    o_enemy00& a = s.pw.walker(214, 3);
    s.pw.step();
    s.pw.tap(0, Key::attack);
    // The hitbox opens at the third tick, 12 in front of the hero, where it reaches the walker
    // standing 14 in front.
    s.pw.step(3);
    EXPECT_DOUBLE_EQ(a.hp, 2);
    // The 8 is the delay the punch gives its hitbox, counted from the time of the blow.
    EXPECT_DOUBLE_EQ(a.delay_time, s.pw.g().time + 8);
    EXPECT_NE(s.hero.hitbox, noone) << "a hitbox stays open after a hit";
}

TEST(PunchHitbox, AKillByThePunchDropsAnItemForThePuncher) {
    PlayerWorld pw(1, false, Enemies::real);
    pw.floor();
    o_corvel& h = pw.hero(1, 200, PlayerWorld::stand_y);
    // One hit point, so a single punch with ap 1 kills it.
    o_enemy00& e = pw.walker(214, 1);
    pw.step();
    pw.tap(1, Key::attack);
    pw.step(3);
    EXPECT_FALSE(pw.w().get(e.id));
    // Counting o_item_b takes in the objects derived from it, so the test does not depend on which
    // item is dropped.
    EXPECT_EQ(pw.count(obj::o_item_b), 1) << "any of the three items";
    (void)h;
}

// ---- outside the view ----

TEST(PlayerShots, LeaveOnceWhollyOutsideTheViewExceptTheThrowAndTheHitbox) {
    const int objects[] = {obj::o_blt_p01, obj::o_blt_p02, obj::o_blt_p04, obj::o_blt_p05, obj::o_blt_p03};
    for (int object : objects) {
        ShotWorld s;
        auto& shot = s.fire(object, 395, 100, 1);
        // Set after init, which gives the shot its speed. Standing still, it can be put exactly
        // inside or outside the view.
        shot.speed = 0;  // held where it is
        s.pw.step();
        EXPECT_TRUE(s.alive(shot)) << "partly inside: " << s.pw.w().objects().name(object);
        // The bracket is the offset of the box's left side from the origin: with an offset of -10
        // the origin goes to 430 and the box starts at 420.
        shot.x = 420 - (shot.bbox_left() - shot.x);  // its box starts at 420
        s.pw.step();
        EXPECT_FALSE(s.alive(shot)) << s.pw.w().objects().name(object);
    }
    ShotWorld s;
    // Made by hand because a fragment's init takes a third argument that fire does not pass.
    auto& fragment = dynamic_cast<o_blt_p02a&>(*create(500, 100, obj::o_blt_p02a));
    fragment.init(s.hero.id, 1, 0);
    auto& thr = s.fire(obj::o_blt_p00, 500, 100, 1);
    s.pw.step();
    EXPECT_FALSE(s.alive(fragment));
    EXPECT_TRUE(s.alive(thr));
    // A punch hitbox far outside stays open.
    act_hitbox(s.hero, 500, -20, spr_hitbox_hero, 1, 8);
    s.pw.step();
    EXPECT_NE(s.hero.hitbox, noone);
    EXPECT_TRUE(s.pw.w().get(s.hero.hitbox));
}
