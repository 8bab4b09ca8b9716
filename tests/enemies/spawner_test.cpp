// The spawner and the kamikaze walkers it drops.
#include <gtest/gtest.h>
#include "enemies/o_enemy10.h"
#include "enemies/o_enemy11.h"
#include "enemy_fixture.h"
#include "support/new_instances.h"

using namespace tb;
using namespace tb::test;
using namespace tb::enemytest;

// Builds small rooms with EnemyFixture, steps them tick by tick and checks when a spawner opens,
// when its walker drops out, and how that walker moves and ends. The spawner tests tick once
// before they place a hero or move the camera, so that the spawner has come in and stands idle.
// The walker tests share WalkerRoom, a platform with a wall on it and a pit beyond its end. Where
// an instance is followed to its end, its id is kept, because its reference can't be used once it
// is destroyed.
TEST(Spawner, OpensOnlyInViewForAHeroWithinItsDistanceAtAnyHeight) {
    struct Case {
        int object;
        double hero_dx, hero_dy, view_x;
        bool opens;
    };
    // clang-format off
    const Case cases[] = {
        {obj::o_enemy10, 64, 150, 0, true},  {obj::o_enemy10, -64, -50, 0, true},
        {obj::o_enemy10, 65, 0, 0, false},   {obj::o_enemy10a, 72, 0, 0, true},
        {obj::o_enemy10b, -72, 0, 0, true},  {obj::o_enemy10a, 73, 0, 0, false},
        // Out of the view widened by 8 px: shut even with a hero beside it (it had come in before).
        {obj::o_enemy10, 10, 0, 200 + 12 + 8 + 1, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.object << " " << c.hero_dx << ", " << c.hero_dy << " view " << c.view_x);
        EnemyFixture f;
        auto& s = f.make<o_enemy10>(c.object, 200, 40);
        EXPECT_DOUBLE_EQ(s.y, 40);
        EXPECT_EQ(s.depth, 5);
        EXPECT_EQ(s.hp, 16);
        f.tick();
        ASSERT_EQ(s.anim, "idle");
        // The camera moves after the spawner has come in. At 221 the view's left edge, widened by
        // 8, lies at 213, one pixel past 200 + 12, so even the hero 10 px away must not open it.
        f.w().camera.x = c.view_x;
        // Heights of 150 and -50 must make no difference. The pairs 64 against 65 and 72 against
        // 73 pin the last distance across that still opens.
        f.hero(1, s.x + c.hero_dx, s.y + c.hero_dy);
        f.tick();
        EXPECT_EQ(s.anim, c.opens ? "open" : "idle");
    }
}

TEST(Spawner, ReleasesItsWalker16PxBelowAtTickTenOnceEveryEightyStepsWhileAHeroStays) {
    struct Case {
        int spawner, walker;
    };
    for (const Case c : {Case{obj::o_enemy10, obj::o_enemy11}, Case{obj::o_enemy10a, obj::o_enemy11a},
                         Case{obj::o_enemy10b, obj::o_enemy11b}}) {
        SCOPED_TRACE(c.spawner);
        EnemyFixture f;
        f.plat(0, 200, 400, 16);
        auto& s = f.make<o_enemy10>(c.spawner, 200, 40);
        f.tick();
        // 50 px across from the spawner, within the 64 px of the shortest reach, so all three
        // variants open on the next tick.
        f.hero(0, 150, 199);
        f.tick();
        ASSERT_EQ(s.anim, "open");
        std::vector<int> released;
        NewInstances walkers(f.w(), obj::o_enemy11);
        // Opening was tick 1, so step i is tick i + 1 of the first cycle. 240 steps take in three
        // releases, 80 apart; a fourth would fall at step 249.
        for (int i = 1; i <= 240; ++i) {
            f.tick();
            for (Instance* w : walkers.fresh()) {
                released.push_back(i);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->object_index, c.walker);
                EXPECT_DOUBLE_EQ(w->xstart, 200);
                EXPECT_DOUBLE_EQ(w->ystart, 56);
            }
        }
        // The step it opened is the cycle's first tick: the release comes at its tenth.
        EXPECT_EQ(released, (std::vector<int>{9, 89, 169}));
    }
}

TEST(Spawner, AHeroLeavingDoesNotStopACycleAndOutOfViewAtTickTenNothingIsReleased) {
    EnemyFixture f;
    auto& s = f.make<o_enemy10>(obj::o_enemy10, 200, 40);
    f.tick();
    auto& h = f.hero(0, 200, 150);
    f.tick();
    ASSERT_EQ(s.anim, "open");
    // With the hero gone nothing starts another cycle, so the spawner must finish this one at tick
    // 80 and then stay shut for the last 100 ticks.
    f.w().destroy(h);
    f.w().camera.x = 200 + 12 + 24 + 1;  // beyond the view widened by 24 px
    f.tick(78);                          // ticks 2 to 79 of the cycle
    EXPECT_EQ(s.anim, "open");
    EXPECT_EQ(f.count(obj::o_enemy11), 0);
    f.tick();
    EXPECT_EQ(s.anim, "idle");
    f.tick(100);
    EXPECT_EQ(s.anim, "idle");
}

namespace {

// The platform's top is at 200, over columns 0 to 399. The wall covers columns 320 to 335 and its
// foot is at 120 + 80 = 200, so a run to the right meets the wall from one side and the ledge from
// the other.
struct WalkerRoom : EnemyFixture {
    WalkerRoom() {
        plat(0, 200, 400, 16);
        wall(320, 120, 16, 80);
    }
    o_enemy11& drop(int object, double x, double y) { return make<o_enemy11>(object, x, y); }
};

}  // namespace

TEST(KamikazeWalker, FallsSteadilyLandsFacingTheHeroAndRunsWithoutTurning) {
    WalkerRoom f;
    auto& h = f.hero(0, 100, 199);
    auto& w = f.drop(obj::o_enemy11, 200, 100);
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.miss, 0);
    EXPECT_EQ(w.met, 1);
    EXPECT_EQ(w.anim, "fall");
    f.tick();
    // Dropped at 100, the walker falls from 99, so the first tick takes it to 103 and the sixth to
    // 123.
    EXPECT_DOUBLE_EQ(w.y, 99 + 4);
    f.tick(5);
    EXPECT_DOUBLE_EQ(w.y, 99 + 24);  // no gravity: 4 a step
    while (w.anim == "fall") f.tick();
    EXPECT_DOUBLE_EQ(w.y, 199);
    EXPECT_EQ(w.image_xscale, -1);
    const double x = w.x;
    f.tick();
    EXPECT_DOUBLE_EQ(w.x, x - 3);
    h.x = 300;  // it never turns once it runs
    f.tick();
    EXPECT_DOUBLE_EQ(w.x, x - 6);
}

TEST(KamikazeWalker, BlowsUpOnAHeroAtALedgeOrAWallWithTheBlastAboveItsFeetInViewOnly) {
    struct Case {
        const char* what;
        double x, y;
        double hero_x;
        double view_x;
        bool blast;
    };
    // clang-format off
    const Case cases[] = {
        {"a hero below it in its fall", 100, 100, 100, 0, true},
        {"a hero in its way", 100, 199, 80, 0, true},
        {"the ledge at the platform's end", 380, 150, 500, 0, true},   // it lands facing the hero
        {"the wall", 280, 199, 380, 0, true},
        {"the wall, out of view", 280, 199, 380, 700, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WalkerRoom f;
        f.w().camera.x = c.view_x;
        f.hero(0, c.hero_x, 199);
        auto& w = f.drop(obj::o_enemy11, c.x, c.y);
        const int id = w.id;
        double last_x = w.x, last_y = w.y;
        int steps = 0;
        // The cap of 300 steps makes a walker that never ends fail the check below instead of
        // hanging the test.
        while (f.w().exists(id) && steps < 300) {
            // Read before the tick, since the walker may be destroyed within it and the blast is
            // compared with its last place.
            last_x = w.x;
            last_y = w.y;
            f.tick();
            ++steps;
        }
        ASSERT_FALSE(f.w().exists(id));
        EXPECT_EQ(f.count(obj::o_eft01), 0) << "no death effect";
        ASSERT_EQ(f.count(obj::o_blt_e02), c.blast ? 1 : 0);
        if (c.blast) {
            Instance* b = f.w().find(obj::o_blt_e02, 0);
            // The tolerance leaves room for one run step of 3 px within the tick that ends the
            // walker.
            EXPECT_NEAR(b->xstart, last_x, 4);
            EXPECT_DOUBLE_EQ(b->ystart, last_y - 14);
        }
    }
}

TEST(KamikazeWalker, ShotDownItPopsLowerWithoutABlastAndOverAPitItVanishesSilently) {
    WalkerRoom f;
    auto& h = f.hero(0, 20, 199);
    auto& w = f.drop(obj::o_enemy11b, 200, 199);
    EXPECT_EQ(w.hp, 2);
    f.punch(h.id, 200, 190, 2, 0);
    f.tick();
    EXPECT_EQ(f.count(obj::o_enemy11), 0);
    EXPECT_EQ(f.count(obj::o_blt_e02), 0);
    ASSERT_EQ(f.count(obj::o_eft01), 1);
    EXPECT_DOUBLE_EQ(f.w().find(obj::o_eft01, 0)->ystart, 199 + 8);
    // Over the pit right of the platform: it falls past the room's bottom and is gone.
    auto& p = f.drop(obj::o_enemy11a, 600, 100);
    const int id = p.id;
    // The expected count below divides as integers and adds one, because the walker must be
    // strictly past the limit: with 100 px to fall, step 20 would only touch it and step 21 passes
    // it.
    const int steps = f.until_gone(id);
    EXPECT_FALSE(f.w().exists(id));
    // 5 px a step from 99 until more than 16 px below the room.
    EXPECT_EQ(steps, int(f.w().room_height() + 16 - 99) / 5 + 1);
    EXPECT_EQ(f.count(obj::o_blt_e02), 0);
}
