// The enemy base: waiting, the hit-stun freeze, the flash, the blows of the
// two players, death and the item drop.
#include <gtest/gtest.h>
#include "core/main.h"
#include "enemies/o_enemy00.h"
#include "enemy_fixture.h"

using namespace tb;
using namespace tb::test;
using namespace tb::enemytest;

namespace {

// A walker standing on a long floor whose top row is y 200.
o_enemy00& walker_on_floor(EnemyFixture& f, double x, double y = 200) {
    f.plat(0, 200, 2000, 16);
    return f.make<o_enemy00>(obj::o_enemy00, x, y);
}

}  // namespace

TEST(EnemyBase, WaitsHiddenAndUntouchableUntilItsBoxOverlapsTheView) {
    EnemyFixture f;
    o_enemy00& e = walker_on_floor(f, 1000);
    const int e_id = e.id;       // the instance may be gone when it is looked up
    EXPECT_DOUBLE_EQ(e.y, 199);  // placed at 200, stands a pixel higher
    TargetHero& h = f.hero(0, 50, 200);
    f.punch(h.id, 1000, 190);
    f.shot(h.id, 1000, 185);
    f.tick(30);
    EXPECT_TRUE(f.w().exists(e_id));
    EXPECT_DOUBLE_EQ(e.hp, 1);
    EXPECT_EQ(e.anim, "wait");
    EXPECT_FALSE(e.visible);
    EXPECT_EQ(e.miss, 1);
    EXPECT_EQ(e.met, 0);
    EXPECT_DOUBLE_EQ(e.x, 1000);

    // The view's right edge reaches the box's left edge: still out (touching is outside).
    f.w().camera.x = 994 - 400;
    f.tick();
    EXPECT_EQ(e.anim, "wait");
    f.w().camera.x = 995 - 400;
    f.tick();  // comes in, and the blows waiting there land at once
    EXPECT_FALSE(f.w().exists(e_id));
    EXPECT_EQ(f.count(obj::o_eft01), 1);
}

TEST(EnemyBase, FrozenWhileTimeIsAtMostDelayTimeWithItsHitboxLeftBehind) {
    EnemyFixture f;
    o_enemy00& e = walker_on_floor(f, 100);
    f.tick();  // comes into view, starts walking
    f.tick();
    e.hb = obj::o_hitbox_e;
    act_hitbox(e, 10, -10, spr_box_e, 1, 0);
    auto* box = f.w().get(e.hitbox);
    ASSERT_NE(box, nullptr);

    f.time() = 100;
    e.delay_time = 104;
    const double x0 = e.x;
    const int ticks0 = e.anim_time;
    e.x += 20;  // pushed while frozen: the hitbox does not follow
    for (int t = 101; t <= 104; ++t) {
        f.tick();
        EXPECT_EQ(f.time(), t);
        EXPECT_DOUBLE_EQ(e.x, x0 + 20) << "time " << t;
        EXPECT_EQ(e.anim_time, ticks0) << "time " << t;
        EXPECT_DOUBLE_EQ(box->x, x0 + 10) << "time " << t;
    }
    f.tick();  // time 105: runs again
    EXPECT_GT(e.x, x0 + 20);
    EXPECT_DOUBLE_EQ(box->x, e.x + 10);
}

TEST(EnemyBase, AHitsFreezeLastsItsDelayHalvedForStrongOneAndNoneForStrongTwo) {
    struct Case {
        int strong;
        double delay;
        int frozen_steps;
    };
    // clang-format off
    const Case cases[] = {
        {0, 3, 3}, {1, 3, 1}, {1, 8, 4}, {2, 3, 0}, {0, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "strong " << c.strong << ", delay " << c.delay);
        EnemyFixture f;
        o_enemy00& e = walker_on_floor(f, 100);
        e.hp = 5;
        e.strong = c.strong;
        f.tick(2);
        TargetHero& h = f.hero(0, 40, 200);
        f.time() = 50;
        f.blow(h.id, e.x, e.y - 10, 1, c.delay);  // struck at time 51
        ASSERT_DOUBLE_EQ(e.hp, 4);
        EXPECT_DOUBLE_EQ(e.delay_time, c.delay > 0 && c.strong < 2 ? 51 + (c.strong == 1 ? c.delay / 2 : c.delay) : 0);
        int frozen = 0;
        for (int i = 0; i < 10; ++i) {
            const double x = e.x;
            f.tick();
            if (e.x == x) ++frozen;
            else break;
        }
        EXPECT_EQ(frozen, c.frozen_steps);
    }
}

TEST(EnemyBase, AStruckEnemyIgnoresThatPlayerForTenStepsButNotTheOther) {
    EnemyFixture f;
    auto& e = f.make<LingeringEnemy>(n_lingering_enemy, 200, 200);
    e.hp = 10;
    TargetHero& p0 = f.hero(0, 40, 200);
    TargetHero& p1 = f.hero(1, 60, 200);
    f.time() = 20;
    // Player 0's shot and punch in the same step: the shot, met first, counts alone.
    CountingShot& s0 = f.shot(p0.id, 200, 185);
    f.punch(p0.id, 200, 190);
    f.tick();
    EXPECT_DOUBLE_EQ(e.hp, 9);
    EXPECT_EQ(s0.hits, 1);
    EXPECT_DOUBLE_EQ(e.miss_time[0], 31);
    EXPECT_DOUBLE_EQ(e.miss_time[1], 0);
    EXPECT_DOUBLE_EQ(e.red_time, 25);

    // Both stay on the enemy: player 0 is ignored through time 30; player 1 counts at once.
    CountingShot& s1 = f.shot(p1.id, 200, 180);
    f.tick();  // time 22
    EXPECT_DOUBLE_EQ(e.hp, 8);
    EXPECT_EQ(s1.hits, 1);
    EXPECT_EQ(s0.hits, 1);  // an ignored contact calls nothing
    f.w().destroy(s1);
    f.tick(8);  // time 30
    EXPECT_DOUBLE_EQ(e.hp, 8);
    f.tick();  // time 31: player 0's entry is reached
    EXPECT_DOUBLE_EQ(e.hp, 7);
    EXPECT_EQ(s0.hits, 2);
}

TEST(EnemyBase, BlowsThatDoNotCountCallNothingOnTheShot) {
    struct Case {
        const char* what;
        int miss;
        int wudi;
        bool counts;
    };
    // clang-format off
    const Case cases[] = {
        {"waiting (miss)", 1, 0, false}, {"wudi 1", 0, 1, false}, {"wudi 2", 0, 2, true}, {"plain", 0, 0, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyFixture f;
        auto& e = f.make<LingeringEnemy>(n_lingering_enemy, 200, 200);
        e.hp = 3;
        e.miss = c.miss;
        e.wudi = c.wudi;
        CountingShot& s = f.shot(f.hero(0, 40, 200).id, 200, 190);
        f.tick();
        EXPECT_EQ(s.hits, c.counts ? 1 : 0);
        EXPECT_DOUBLE_EQ(e.hp, c.counts ? 2 : 3);
        EXPECT_EQ(e.red_time > 0, c.counts);
    }
}

TEST(EnemyBase, HealthStopsAtZeroAndAHarmlessBlowStillStunsAndFlashes) {
    EnemyFixture f;
    auto& e = f.make<LingeringEnemy>(n_lingering_enemy, 200, 200);
    e.hp = 2;
    EXPECT_TRUE(e.get_hurt(5));
    EXPECT_DOUBLE_EQ(e.hp, 0);

    auto& g = f.make<LingeringEnemy>(n_lingering_enemy, 400, 200);
    f.time() = 10;
    f.punch(f.hero(0, 40, 200).id, 400, 190, 0, 6);
    f.tick();
    EXPECT_DOUBLE_EQ(g.hp, 1);
    EXPECT_EQ(g.deaths, 0);
    EXPECT_DOUBLE_EQ(g.red_time, 15);
    EXPECT_DOUBLE_EQ(g.delay_time, 17);
}

TEST(EnemyBase, AKillByTwoBlowsInOneStepKillsOnceAndDropsOnce) {
    EnemyFixture f;
    o_enemy00& e = f.awake<o_enemy00>(obj::o_enemy00, 200, 200);
    const int e_id = e.id;  // the instance may be gone when it is looked up
    TargetHero& p0 = f.hero(0, 40, 200);
    TargetHero& p1 = f.hero(1, 60, 200);
    CountingShot& s = f.shot(p0.id, 200, 185);
    f.punch(p1.id, 200, 190);
    f.punch(p0.id, 200, 190);
    const double x = e.x, y = e.y;
    f.tick();
    EXPECT_FALSE(f.w().exists(e_id));
    EXPECT_EQ(s.hits, 1);  // the killing blow is a counted one
    EXPECT_EQ(f.count(obj::o_eft01), 1);
    EXPECT_EQ(f.count(obj::o_item_b), 1);  // any of the three items
    Instance* item = f.w().find(obj::o_item_b, 0);
    EXPECT_DOUBLE_EQ(item->x, x);
    EXPECT_DOUBLE_EQ(item->y, y);
    Instance* pop = f.w().find(obj::o_eft01, 0);
    EXPECT_DOUBLE_EQ(pop->x, x);
    EXPECT_EQ(std::abs(pop->image_xscale), 1);  // the dead walker's facing, turned in its last Step

    // An enemy whose death does not remove it takes no second killing blow either.
    auto& boss = f.make<LingeringEnemy>(n_lingering_enemy, 600, 200);
    f.shot(p0.id, 600, 185);
    f.punch(p1.id, 600, 190);
    f.tick();
    EXPECT_EQ(boss.deaths, 1);
    EXPECT_EQ(boss.drops, 1);
    f.tick(20);
    EXPECT_EQ(boss.deaths, 1);
}

TEST(EnemyDrop, TheItemFollowsTheKillersHealth) {
    struct Case {
        double hp;
        double r;
        int item;
    };
    // clang-format off
    const Case cases[] = {
        {8, 0, obj::o_item_hp},      {8, 4.99, obj::o_item_hp},      {8, 5, obj::o_item_ammo},
        {8, 39.99, obj::o_item_ammo}, {8, 40, obj::o_item_b},         {8, 99.99, obj::o_item_b},
        {7, 19.99, obj::o_item_hp},  {7, 20, obj::o_item_ammo},      {5, 49.99, obj::o_item_ammo},
        {5, 50, obj::o_item_b},      {4, 39.99, obj::o_item_hp},     {4, 40, obj::o_item_ammo},
        {4, 59.99, obj::o_item_ammo}, {4, 60, obj::o_item_b},         {1, 59.99, obj::o_item_ammo},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(drop_item_for(c.hp, c.r), c.item) << "health " << c.hp << ", roll " << c.r;
}

TEST(EnemyDrop, AKillRollsOnceForTheKillingPlayersHealth) {
    int differs = 0;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        EnemyFixture f;
        globals().hp = {8, 3};
        TargetHero& p1 = f.hero(1, 60, 200);
        o_enemy00& e = f.awake<o_enemy00>(obj::o_enemy00, 200, 200);
        const int e_id = e.id;  // the instance may be gone when it is looked up
        f.punch(p1.id, 200, 190);
        f.w().rng.seed_with(seed);
        Random same(seed);
        const double r = same.random(100);
        f.tick();
        ASSERT_FALSE(f.w().exists(e_id));
        ASSERT_EQ(f.count(obj::o_item_b), 1);
        EXPECT_EQ(f.w().find(obj::o_item_b, 0)->object_index, drop_item_for(3, r));
        if (drop_item_for(3, r) != drop_item_for(8, r)) ++differs;
    }
    EXPECT_GT(differs, 0);  // the seeds tell the two players apart
}

TEST(EnemyDrop, NoItemInAWallWithoutDropOrWhenTheKillerIsGone) {
    enum class Setup { wall_at_feet, wall_at_waist, drop_off, owner_gone, wall_beside };
    struct Case {
        Setup setup;
        bool dropped;
    };
    // clang-format off
    const Case cases[] = {
        {Setup::wall_at_feet, false}, {Setup::wall_at_waist, false}, {Setup::drop_off, false},
        {Setup::owner_gone, false}, {Setup::wall_beside, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.setup));
        EnemyFixture f;
        TargetHero& p0 = f.hero(0, 40, 200);
        o_enemy00& e = f.awake<o_enemy00>(obj::o_enemy00, 200, 201);  // feet at 200
        const int e_id = e.id;                                        // the instance may be gone when it is looked up
        switch (c.setup) {
        case Setup::wall_at_feet: f.wall(205, 200, 16, 16); break;  // touches x + 5, y
        case Setup::wall_at_waist: f.wall(180, 189, 15, 1); break;  // touches x - 6, y - 11
        case Setup::drop_off: e.drop = 0; break;
        case Setup::owner_gone: break;
        case Setup::wall_beside: f.wall(206, 189, 16, 12); break;  // a pixel clear
        }
        o_hitbox_p& p = f.punch(p0.id, 200, 190);
        if (c.setup == Setup::owner_gone) f.w().destroy(p0);
        (void)p;
        f.tick();
        ASSERT_FALSE(f.w().exists(e_id));
        EXPECT_EQ(f.count(obj::o_item_b), c.dropped ? 1 : 0);
    }
}

TEST(EnemyBase, FlashesWhileRedTimeIsAheadAndBlinksAtLowHealth) {
    EnemyFixture f;
    auto& e = f.make<LingeringEnemy>(n_lingering_enemy, 200, 200);
    f.time() = 40;
    e.red_time = 40;
    EXPECT_FALSE(e.flash());
    e.red_time = 41;
    EXPECT_TRUE(e.flash());
    e.red_time = 0;
    e.hp = 1;
    EXPECT_FALSE(e.flash());  // a regular enemy (redhp 0) never blinks
    e.redhp = 2;
    e.hp = 2;
    for (double t : {36.0, 41.0, 48.0}) {
        f.time() = t;
        EXPECT_TRUE(e.flash()) << t;
    }
    for (double t : {42.0, 47.0}) {
        f.time() = t;
        EXPECT_FALSE(e.flash()) << t;
    }
    e.hp = 0;
    f.time() = 36;
    EXPECT_FALSE(e.flash());
}
