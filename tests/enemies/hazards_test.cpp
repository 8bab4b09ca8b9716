// The static hazards, beams, drips and the stage 2 to 5 bosses' shots on the
// game's own data: their walls in o_wall's 8-pixel units, their harm, their
// timings and their paths.
#include <gtest/gtest.h>
#include "../bosses/boss_room_fixture.h"
#include "core/main.h"
#include "enemies/o_blt_e08.h"
#include "enemies/o_blt_e20.h"
#include "enemies/o_blt_e23.h"
#include "enemies/o_blt_e35.h"
#include "enemies/o_blt_e46.h"
#include "enemies/o_enemy.h"
#include "enemies/o_hazard.h"
#include "enemies/o_straight_shot.h"

using namespace tb;
using namespace tb::test;

namespace {

// Room 6 without its boss: its floor (top 208) between two side walls, and the heroes.
struct HazardRoom : Room6 {
    // The boss goes at once, so that no attack or shot of its own mixes with what a test places
    // and counts.
    explicit HazardRoom(int players = 1) : Room6(players) { w().destroy(the_boss()); }
    Instance* place(int object, double x, double y, double xs, double ys) {
        PlacedInstance p;
        p.x = x, p.y = y, p.xscale = xs, p.yscale = ys;
        return w().create_placed(object, p);
    }
    // The walls that appeared with the instance made by `make`.
    std::vector<Instance*> walls_of(const std::function<void()>& make) {
        // The watcher has to exist before make runs: the room's own walls are then already known
        // to it, and fresh returns just those laid by the new instance.
        NewInstances walls(w(), obj::o_wall);
        make();
        return walls.fresh();
    }
};

struct Box {
    double left, top, right, bottom;  // far edges exclusive
};

// The bbox functions give the last pixel covered, so one is added on the right and bottom. A wall
// 16 wide at x 200 covers 200 to 215 and yields a right edge of 216, and widths become plain
// differences.
Box box_of(const Instance& i) { return {i.bbox_left(), i.bbox_top(), i.bbox_right() + 1, i.bbox_bottom() + 1}; }

}  // namespace

// Each row is placed once inside the view and once far to the right. The first instance is
// measured against its row, then both must outlive the two things that remove ordinary shots:
// being outside the view and clean_stage. A row's wall is empty where the hazard lays none, and
// the scale matters only to some: o_blt_e09 at 3 gives a wall 48 wide, o_blt_e10 at 3 one 48 high.
TEST(Hazards, EachStandsOnTheWallItsRowGivesAndStaysThroughEveryOrdinaryCleanUp) {
    struct Case {
        int object;
        double xs, ys;            // the hazard's own scale, as a room gives it
        std::optional<Box> wall;  // at (200, 100)
        double depth, image_speed;
    };
    // clang-format off
    const Case cases[] = {
        {obj::o_blt_e07, 4, 1, std::nullopt, 1, 0.4},
        {obj::o_blt_e09, 3, 1, Box{200, 100, 248, 116}, 3, 0.6},    // only wider with the scale
        {obj::o_blt_e10, 1, 3, Box{200, 100, 208, 148}, 3, 0.6},    // only taller, half a tile wide
        {obj::o_blt_e12, 1, 1, Box{200, 100, 216, 116}, 9, 0.8},
        {obj::o_blt_e19, 1, 1, Box{200, 100, 208, 116}, 9, 0.8},
        {obj::o_blt_e24, 1, 1, Box{200, 100, 232, 108}, 9, 0.6},
        {obj::o_blt_e25, 1, 1, Box{200, 100, 216, 132}, 9, 0.6},
        {obj::o_blt_e30, 1, 1, std::nullopt, 9, 0.8},
        {obj::o_blt_e34, 5, 1, std::nullopt, 3, 0.5},
        {obj::o_blt_e40, 1, 1, Box{200, 100, 216, 132}, 10, 0.6},
        {obj::o_blt_e42, 1, 1, Box{200, 100, 232, 116}, 10, 0.6},
    };
    // clang-format on
    for (const Case& c : cases) {
        HazardRoom r;
        SCOPED_TRACE(r.w().objects().name(c.object));
        o_hazard* h = nullptr;
        const auto walls = r.walls_of([&] {
            // As a room places it: its scale is set before its create handler runs.
            h = dynamic_cast<o_hazard*>(r.place(c.object, 200, 100, c.xs, c.ys));
        });
        ASSERT_NE(h, nullptr);
        // This is the flag that exempts a shot from both the out-of-view removal and clean_stage;
        // the survival checks at the end depend on it.
        EXPECT_EQ(h->normal, 0);
        EXPECT_DOUBLE_EQ(h->ap, 1);
        EXPECT_DOUBLE_EQ(h->xd, 0) << "a struck hero keeps his facing";
        EXPECT_DOUBLE_EQ(h->depth, c.depth);
        EXPECT_DOUBLE_EQ(h->image_speed, c.image_speed);
        // The count is asserted, not just expected, because walls[0] is read next and would be out
        // of range with no wall.
        ASSERT_EQ(walls.size(), c.wall ? 1u : 0u);
        if (c.wall) {
            const Box b = box_of(*walls[0]);
            EXPECT_DOUBLE_EQ(b.left, c.wall->left);
            EXPECT_DOUBLE_EQ(b.top, c.wall->top);
            EXPECT_DOUBLE_EQ(b.right, c.wall->right);
            EXPECT_DOUBLE_EQ(b.bottom, c.wall->bottom);
            // What hurts covers the wall: a hero touching the wall touches the hazard.
            EXPECT_LE(h->bbox_left(), b.left);
            EXPECT_GE(box_of(*h).right, b.right);
            EXPECT_LE(h->bbox_top(), b.top);
            EXPECT_GE(box_of(*h).bottom, b.bottom);
        } else if (c.xs > 1) {
            // With no wall to compare, the harmful box itself is measured in 16-pixel tiles:
            // o_blt_e07 at scale 4 must be 64 wide, o_blt_e34 at 5 must be 80. A wall-less hazard
            // at scale 1 skips this check.
            EXPECT_DOUBLE_EQ(box_of(*h).right - box_of(*h).left, 16 * c.xs) << "what hurts is the strip of tiles";
        }
        auto* far = r.place(c.object, 700, 100, c.xs, c.ys);
        // Steps come before the clean-up so that the far hazard first meets the out-of-view rule,
        // and clean_stage is tested on its own afterwards.
        r.step(3);
        clean_stage<o_enemy, o_bullet_e>();
        r.step();
        EXPECT_TRUE(r.w().exists(h->id));
        EXPECT_TRUE(r.w().exists(far->id)) << "outside the view it stays";
    }
}

TEST(Hazards, HurtOnTouchWithoutTurningTheHeroAndNotOnceTheirDamageIsTakenAway) {
    for (double ap : {1.0, 0.0}) {
        HazardRoom r;
        r.immortal = false;
        r.step(2);
        o_player* hero = r.hero(0);
        ASSERT_NE(hero, nullptr);
        const double facing = hero->image_xscale;
        const double hp = r.g().hp[0];
        // The o_blt_e24 tile is 32 wide and 8 high, so this centres it on the hero with its top 4
        // pixels above his origin. They overlap from the start and the result does not depend on
        // him walking or falling onto it.
        auto* spikes = r.place(obj::o_blt_e24, hero->x - 16, hero->y - 4, 1, 1);
        dynamic_cast<o_hazard*>(spikes)->ap = ap;
        r.step(2);
        // Two steps of contact cost a single ap, so touching the hazard does not drain health on
        // each step. With ap 0 the health must stay exactly as it was.
        EXPECT_DOUBLE_EQ(r.g().hp[0], hp - ap) << "ap " << ap;
        EXPECT_DOUBLE_EQ(hero->image_xscale, facing);
        EXPECT_TRUE(r.w().exists(spikes->id));
    }
}

TEST(Beams, AnEmitterLaysABeamOfItsLengthEveryWaitAndEachLivesFortySteps) {
    struct Case {
        int hat, beam;
        std::optional<int> delay, wait;
        int first, every;
    };
    // clang-format off
    const Case cases[] = {
        {obj::o_blt_e35_hat, obj::o_blt_e35, std::nullopt, std::nullopt, 1, 120},
        {obj::o_blt_e35_hat, obj::o_blt_e35, 60, std::nullopt, 60, 120},
        {obj::o_blt_e36_hat, obj::o_blt_e36, 10, 30, 10, 30},    // beams overlap in time
    };
    // clang-format on
    for (const Case& c : cases) {
        HazardRoom r;
        SCOPED_TRACE(r.w().objects().name(c.hat) + " " + std::to_string(c.first));
        auto* hat = dynamic_cast<o_blt_e35_hat*>(r.place(c.hat, 40, 120, 2.5, 1));
        ASSERT_NE(hat, nullptr);
        EXPECT_FALSE(hat->visible);
        // An empty optional stands for an argument left out, which tests the emitter's own
        // defaults: first beam in step 1 without init, and a wait of 120 unless one is given. A
        // wait is used only together with a delay; a row with a wait alone would leave init
        // uncalled.
        if (c.delay && c.wait) hat->init(*c.delay, *c.wait);
        else if (c.delay) hat->init(*c.delay);
        NewInstances beams(r.w(), c.beam);
        std::vector<int> made;
        // The bound lands exactly on the third beam. For the row 10, 30 the loop ends at step 70
        // and the beams are due at 10, 40 and 70; since each lives 40 steps, the second appears
        // while the first is still there.
        for (int s = 1; s <= c.first + 2 * c.every; ++s) {
            r.step();
            for (Instance* b : beams.fresh()) {
                made.push_back(s);
                EXPECT_DOUBLE_EQ(b->image_xscale, 2.5);
                // Both emitters are of the class o_blt_e35_hat, so the object number is what shows
                // that each one lays its own kind of beam.
                EXPECT_EQ(b->object_index, c.beam);
            }
        }
        EXPECT_EQ(made, (std::vector<int>{c.first, c.first + c.every, c.first + 2 * c.every}));
    }
}

TEST(Beams, FramesRunBackAndForthEveryTwoStepsForFortyStepsInOrOutOfView) {
    for (double x : {100.0, 900.0}) {
        HazardRoom r;
        auto* beam = dynamic_cast<o_blt_e35*>(r.place(obj::o_blt_e35, x, 120, 3, 1));
        ASSERT_NE(beam, nullptr);
        EXPECT_EQ(beam->normal, 0);
        std::vector<int> frames;
        int life = 0;
        while (r.w().exists(beam->id) && life < 60) {
            // The frame is read before the step and on even counts only, one sample for each
            // two-step frame. Forty steps thus give 20 samples, five rounds of 0, 1, 2, 1.
            if (life % 2 == 0) frames.push_back(int(beam->image_index));
            r.step();
            ++life;
        }
        EXPECT_EQ(life, 40) << "x " << x;
        EXPECT_EQ(frames.size(), 20u);
        const std::vector<int> cycle{0, 1, 2, 1};
        for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], cycle[i % 4]) << i;
    }
}

TEST(Drips, TheDripShowsDropsAndHidesOnItsCycleAndTheDropSplashesOnAcid) {
    HazardRoom r;
    // The strip is four 16-pixel tiles, from x 176 to 240, so the drop falling at x 200 meets it.
    auto* acid = r.place(obj::o_blt_e07, 176, 192, 4, 1);
    auto* hat = dynamic_cast<o_blt_e08_hat*>(r.place(obj::o_blt_e08_hat, 200, 40, 1, 1));
    ASSERT_NE(hat, nullptr);
    hat->init(60);
    NewInstances drops(r.w(), obj::o_blt_e08), splashes(r.w(), obj::o_eft08);
    int shown = -1, dropped = -1, hidden = -1, again = -1;
    Instance* drop = nullptr;
    for (int s = 1; s <= 210; ++s) {
        const bool was = hat->visible;
        r.step();
        // The conditional picks the variable to assign: the first appearance goes to shown, a
        // later one to again. Comparing with the state before the step catches the exact step of
        // the change.
        if (!was && hat->visible) (shown < 0 ? shown : again) = s;
        if (was && !hat->visible && hidden < 0) hidden = s;
        for (Instance* d : drops.fresh()) {
            dropped = s;
            drop = d;
            EXPECT_DOUBLE_EQ(d->x, 200);
            EXPECT_NEAR(d->y, 40, 0.2 + 1e-9) << "from the emitter, already falling in the step it leaves";
        }
        if (drop && !r.w().exists(drop->id)) {
            // Taking the fresh splashes in the very step the drop vanishes ties the two events
            // together; a splash made a step late would leave this list empty.
            const auto made = splashes.fresh();
            ASSERT_EQ(made.size(), 1u);
            EXPECT_DOUBLE_EQ(made[0]->y, acid->y) << "on the strip, at the drop's x";
            drop = nullptr;
        }
    }
    // From the first showing at 60 the drop leaves 20 steps later, the drip hides 4 steps after
    // that and stays hidden for 120, so a full cycle is 144 steps: 60 + 144 = 204.
    EXPECT_EQ(shown, 60);
    EXPECT_EQ(dropped, 80);
    EXPECT_EQ(hidden, 84);
    EXPECT_EQ(again, 204);
}

TEST(Drips, ADropFallsUnderGravityThroughFloorsAndEndsOutsideTheView) {
    HazardRoom r;
    auto* drop = r.place(obj::o_blt_e08, 300, 150, 1, 1);
    EXPECT_DOUBLE_EQ(drop->speed, 0);
    r.step(3);
    // Speed is raised before the move, so the very first step already covers 0.2. Three steps add
    // up to 1.2, not the 0.6 that moving first would give.
    EXPECT_NEAR(drop->y, 150 + 0.2 + 0.4 + 0.6, 1e-9) << "gathering 0.2 a step";
    const int id = drop->id;
    ASSERT_GT(r.until([&] { return !r.w().exists(id); }, 120), 0) << "through the floor and out of the view";
    // Made outside the view, it does not live on there.
    auto* lost = r.place(obj::o_blt_e08, 300, 400, 1, 1);
    r.step();
    EXPECT_FALSE(r.w().exists(lost->id));
}

TEST(Drips, ACeilingDropHangsTwelveStepsThenFallsAndSplashesOnTheFirstWall) {
    HazardRoom r;
    auto* hat = dynamic_cast<o_blt_e20_hat*>(r.place(obj::o_blt_e20_hat, 200, 100, 1, 1));
    ASSERT_NE(hat, nullptr);
    // The argument sets only when the first drop comes. The next follows 300 steps later, at 585,
    // which is also the last step of the loop below.
    hat->init(285);
    NewInstances drops(r.w(), obj::o_blt_e20), splashes(r.w(), obj::o_eft09);
    std::vector<int> made;
    Instance* drop = nullptr;
    int hung = 0, splash_at = -1;
    for (int s = 1; s <= 285 + 300; ++s) {
        r.step();
        for (Instance* d : drops.fresh()) {
            made.push_back(s);
            // Only the first drop is followed; the second would otherwise replace it and disturb
            // the hanging count.
            if (!drop) {
                drop = d;
                EXPECT_TRUE(r.sounded("snd_drop"));
            }
        }
        if (drop && splash_at < 0) {
            if (!r.w().exists(drop->id)) {
                splash_at = s;
                const auto sp = splashes.fresh();
                ASSERT_EQ(sp.size(), 1u);
                EXPECT_DOUBLE_EQ(sp[0]->x, 200);
                // The splash is set by the wall and not by the drop, whose origin has reached 205
                // after 35 moves of 3 from 100.
                EXPECT_DOUBLE_EQ(sp[0]->y, 207) << "a pixel above the floor's top";
            } else if (eq(drop->y, 100)) {
                // The step in which the drop appears counts as the first of the twelve, so it
                // hangs through steps 285 to 296 and makes its first move in 297.
                ++hung;
            }
        }
    }
    EXPECT_EQ(made, (std::vector<int>{285, 585}));
    EXPECT_EQ(hung, 12);
    // 12 steps hanging, then 3 pixels a step from the step it is let go, until its
    // mask (5 below its origin) meets the floor at 208: the 35th move.
    EXPECT_EQ(splash_at, 285 + 12 + 34);
}

TEST(Drips, ACeilingDropMadeInAWallSplashesAtOnceAndOneJustBelowDoesNot) {
    HazardRoom r;
    NewInstances splashes(r.w(), obj::o_eft09);
    // The floor's top is 208, so at y 210 this drop starts inside it and has to splash in its
    // first step, without its twelve steps of hanging.
    auto* inside = r.place(obj::o_blt_e20, 200, 210, 1, 1);
    auto* under_ceiling = r.place(obj::o_blt_e20, 8 + 16, 100, 1, 1);  // beside the left wall
    r.step();
    EXPECT_FALSE(r.w().exists(inside->id));
    // Exactly one splash also shows that the second drop made none.
    EXPECT_EQ(splashes.fresh().size(), 1u);
    EXPECT_TRUE(r.w().exists(under_ceiling->id));
}

// ---- the bosses' shots ----

TEST(BossShotPaths, StraightShotsFlyAsTheyAreToldAndStrikeWithTheirSide) {
    struct Case {
        const char* name;
        std::function<Instance*(HazardRoom&)> make;
        double speed, direction, xscale, angle, ap, delay, xd;
    };
    // clang-format off
    const Case cases[] = {
        {"o_blt_e21 always left", [](HazardRoom& r) { return r.w().create(obj::o_blt_e21, 200, 100); },
         5, 180, 1, 0, 1, 0, 0},
        {"o_blt_e22 along its direction, unturned",
         [](HazardRoom& r) {
             auto* s = dynamic_cast<o_straight_shot*>(r.w().create(obj::o_blt_e22, 200, 100));
             // With side 0 the shot keeps its unmirrored picture and an xd of 0, and with no speed
             // given it keeps its own speed of 4.
             s->aim(0, 205);
             return s;
         },
         4, 205, 1, 0, 1, 0, 0},
        {"o_blt_e44 mirrored, not turned",
         [](HazardRoom& r) {
             auto* s = dynamic_cast<o_straight_shot*>(r.w().create(obj::o_blt_e44, 200, 100));
             // Here the side, direction and speed are all given: the side alone sets the mirroring
             // and xd, while the path follows 190 degrees at 7 a step.
             s->aim(-1, 190, 7);
             return s;
         },
         7, 190, -1, 0, 2, 1, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        HazardRoom r;
        SCOPED_TRACE(c.name);
        Instance* s = c.make(r);
        ASSERT_NE(s, nullptr);
        auto* hit = dynamic_cast<o_bullet_e*>(s);
        EXPECT_DOUBLE_EQ(s->speed, c.speed);
        EXPECT_DOUBLE_EQ(s->direction, c.direction);
        EXPECT_DOUBLE_EQ(s->image_xscale, c.xscale);
        EXPECT_DOUBLE_EQ(hit->ap, c.ap);
        EXPECT_DOUBLE_EQ(hit->delay, c.delay);
        EXPECT_DOUBLE_EQ(hit->xd, c.xd);
        EXPECT_EQ(hit->normal, 1);
        r.step(2);
        // Directions run counter-clockwise while y grows downward. For the last row, two steps of
        // 7 at 190 degrees lead to about x 186.21, y 102.43, so slightly down.
        EXPECT_NEAR(s->x, 200 + 2 * lengthdir_x(c.speed, c.direction), 1e-9);
        EXPECT_NEAR(s->y, 100 + 2 * lengthdir_y(c.speed, c.direction), 1e-9);
        // The picture stays upright even when the shot flies at 205 degrees; only the direction
        // turns.
        EXPECT_DOUBLE_EQ(s->image_angle, c.angle);
        const int id = s->id;
        ASSERT_GT(r.until([&] { return !r.w().exists(id); }, 200), 0) << "through walls and out of the view";
    }
}

TEST(BossShotPaths, TheSpinnerTurnsAgainstItsSide) {
    for (double side : {1.0, -1.0}) {
        HazardRoom r;
        auto* s = dynamic_cast<o_straight_shot*>(r.w().create(obj::o_blt_e45, 200, 100));
        s->aim(side, heading_of(side), 4);
        EXPECT_DOUBLE_EQ(s->direction, side > 0 ? 0 : 180);
        EXPECT_DOUBLE_EQ(s->ap, 2);
        EXPECT_DOUBLE_EQ(s->delay, 1);
        r.step(3);
        // The turn is 30 degrees a step, negative for a shot to the right and positive for one to
        // the left, giving 90 after three steps. The flight stays straight meanwhile, 4 pixels a
        // step.
        EXPECT_DOUBLE_EQ(s->image_angle, -90 * side);
        EXPECT_DOUBLE_EQ(s->x, 200 + 12 * side);
    }
}

TEST(BossShotPaths, TheReAimingShotHaltsAfterSixtyPixelsThenMakesForTheNearestHeroOrGoesOn) {
    for (bool hero : {true, false}) {
        HazardRoom r;
        SCOPED_TRACE(hero ? "a hero to aim at" : "no hero left");
        // Every hero is removed before the shot is made, so when it comes to aim again it finds no
        // target and must keep its first direction.
        if (!hero) r.w().with(obj::o_player, [](Instance& i) { i.world().destroy(i); });
        r.step();
        auto* s = dynamic_cast<o_blt_e23*>(r.w().create(obj::o_blt_e23, 300, 60));
        s->init(205);
        EXPECT_DOUBLE_EQ(s->image_speed, 0.8);
        // Made between steps, it moves from the next one: 19 moves of 3 before the halt
        // (fired from a creator's Step, the first move comes in the same step: 60 px).
        r.step(20);
        EXPECT_EQ(s->n, 1);
        EXPECT_DOUBLE_EQ(s->speed, 0);
        EXPECT_NEAR(point_distance(300, 60, s->x, s->y), 57, 1e-9);
        EXPECT_NEAR(point_direction(300, 60, s->x, s->y), 205, 1e-9);
        const double hx = s->x, hy = s->y;
        // The halt shows at step 20 and the shot starts again at step 50. These 29 steps stop just
        // short of that, and the single step after them catches the exact moment.
        r.step(29);
        EXPECT_NEAR(s->x, hx, 1e-9) << "halted";
        EXPECT_NEAR(s->y, hy, 1e-9);
        r.step();
        EXPECT_DOUBLE_EQ(s->speed, 5);
        if (hero) {
            const Instance* h = r.hero(0);
            // The aim is taken from the halting point, not from where the shot was fired, and goes
            // to a point 16 pixels above the hero's origin.
            EXPECT_NEAR(s->direction, point_direction(hx, hy, h->x, h->y - 16), 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(s->direction, 205);
        }
        EXPECT_DOUBLE_EQ(s->image_angle, 0) << "never turned";
    }
}

TEST(BossShotPaths, TheShockWaveGrowsAndShrinksInPlaceForEighteenSteps) {
    HazardRoom r;
    auto* s = dynamic_cast<o_blt_e46*>(r.w().create(obj::o_blt_e46, 200, 207));
    s->init(-1);
    EXPECT_DOUBLE_EQ(s->image_xscale, -1);
    EXPECT_DOUBLE_EQ(s->xd, -1);
    EXPECT_DOUBLE_EQ(s->ap, 2);
    std::vector<int> frames;
    int life = 0;
    while (r.w().exists(s->id) && life < 40) {
        // As with the beams, each frame lasts two steps and is read before the step. Eighteen
        // steps give nine samples, rising from 0 to 4 and falling back to 0.
        if (life % 2 == 0) frames.push_back(int(s->image_index));
        // The side given to init mirrors the wave and sets xd but must not make it travel.
        EXPECT_DOUBLE_EQ(s->x, 200);
        r.step();
        ++life;
    }
    EXPECT_EQ(life, 18);
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1, 0}));
}
