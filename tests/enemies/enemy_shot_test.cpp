// The enemy shot base: leaving the view, walls, the final boss's shot, and the shot families.
#include <gtest/gtest.h>
#include "core/main.h"
#include "enemies/o_blt_e47.h"
#include "enemies/o_hazard.h"
#include "enemies/o_straight_shot.h"
#include "enemy_fixture.h"

using namespace tb;
using namespace tb::test;
using namespace tb::enemytest;

TEST(EnemyShot, AnOrdinaryShotGoesOutsideTheViewAHazardStays) {
    EnemyFixture f;
    auto& shot = f.make<o_bullet_e>(obj::o_bullet_e, 380, 100);
    const int shot_id = shot.id;  // the instance may be gone when it is looked up
    auto& hazard = f.make<o_bullet_e>(obj::o_bullet_e, 380, 140);
    const int hazard_id = hazard.id;  // the instance may be gone when it is looked up
    hazard.normal = 0;
    shot.sprite_index = hazard.sprite_index = spr_box_e;  // the base has no picture of its own
    EXPECT_EQ(shot.depth, 3);
    EXPECT_DOUBLE_EQ(shot.ap, 1);
    shot.speed = hazard.speed = 4;
    f.tick(6);  // x 404: its box (x - 8 .. x + 7) still reaches in
    EXPECT_TRUE(f.w().exists(shot_id));
    f.tick(1);  // x 408: wholly past the right edge
    EXPECT_FALSE(f.w().exists(shot_id));
    EXPECT_TRUE(f.w().exists(hazard_id));
    f.tick(100);
    EXPECT_TRUE(f.w().exists(hazard_id));

    // clean_stage takes the ordinary shots and the enemies that came in; hazards and
    // enemies still waiting stay.
    auto& second = f.make<o_bullet_e>(obj::o_bullet_e, 200, 100);
    const int second_id = second.id;  // the instance may be gone when it is looked up
    auto& came = f.awake<o_enemy>(obj::o_enemy00, 100, 200);
    const int came_id = came.id;  // the instance may be gone when it is looked up
    auto& waiting = f.make<o_enemy>(obj::o_enemy00, 1500, 200);
    const int waiting_id = waiting.id;  // the instance may be gone when it is looked up
    clean_stage<o_enemy, o_bullet_e>();
    EXPECT_FALSE(f.w().exists(second_id));
    EXPECT_FALSE(f.w().exists(came_id));
    EXPECT_EQ(f.count(obj::o_eft01), 0);  // removed, not killed
    EXPECT_TRUE(f.w().exists(hazard_id));
    EXPECT_TRUE(f.w().exists(waiting_id));
}

TEST(EnemyShot, PassesThroughWallsReportingEachStepOfTheOverlap) {
    EnemyFixture f;
    f.wall(100, 64, 32, 64);
    auto& b = f.make<CountingBullet>(n_counting_bullet, 80, 100);
    const int b_id = b.id;  // the instance may be gone when it is looked up
    b.speed = 8;            // box from x - 8 to x + 7
    f.tick(1);              // x 88: reaches 95
    EXPECT_EQ(b.walls, 0);
    f.tick(1);  // x 96: reaches 103
    EXPECT_EQ(b.walls, 1);
    EXPECT_DOUBLE_EQ(b.left, 100);
    EXPECT_DOUBLE_EQ(b.right, 131);
    f.tick(5);  // x 136: its left edge 128 still inside
    EXPECT_EQ(b.walls, 6);
    f.tick(1);
    EXPECT_EQ(b.walls, 6);
    EXPECT_TRUE(f.w().exists(b_id));
}

TEST(EnemyShot, FinalBossShotFliesAsInitialisedAndStepsThroughItsFrameTable) {
    EnemyFixture f;
    auto& s = f.make<o_blt_e47>(obj::o_blt_e47, 300, 100);
    EXPECT_DOUBLE_EQ(s.ap, 3);
    EXPECT_DOUBLE_EQ(s.delay, 1);
    EXPECT_EQ(s.normal, 1);
    s.init(-1, 5);
    EXPECT_DOUBLE_EQ(s.direction, 180);
    EXPECT_DOUBLE_EQ(s.speed, 5);
    EXPECT_DOUBLE_EQ(s.xd, -1);
    EXPECT_EQ(s.image_xscale, -1);
    std::vector<int> seen;
    for (int k = 0; k < 10; ++k) {
        f.tick();
        seen.push_back(s.i);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1, 2}));
    EXPECT_DOUBLE_EQ(s.x, 250);
}

// A family's variants have no class of their own, so a child of the family's
// object that its table forgets fails only when one is made: every child in the
// data has its row, and the table holds no row besides.
TEST(ShotFamilies, EveryChildOfAFamilyInTheDataHasItsRowAndNoRowIsLeftOver) {
    EnemyFixture f;
    const auto check = [&](const char* family, int object, const auto& variants) {
        SCOPED_TRACE(family);
        int children = 0;
        for (int n = 0; n < f.objects.size(); ++n) {
            const ObjectInfo* o = f.objects.info(n);
            if (!o || o->parent != object) continue;
            ++children;
            Instance probe;
            probe.object_index = n;
            EXPECT_NE(variants.find(probe), nullptr) << o->name << " has no row";
        }
        EXPECT_EQ(variants.size(), children);
    };
    check("straight shots", obj::o_straight_shot, o_straight_shot::variants);
    check("hazards", obj::o_hazard, o_hazard::variants);
}
