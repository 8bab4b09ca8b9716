// What each enemy of the floors and guns takes before it dies, and how long a
// blow freezes it.
#include <gtest/gtest.h>
#include "enemies/o_enemy.h"
#include "enemy_fixture.h"

using namespace tb;
using namespace tb::test;
using namespace tb::enemytest;

TEST(Toughness, BlowsToKillAndTheFreezeOfAHeavyBlow) {
    struct Case {
        int object;
        int blows;
        double frozen;
    };
    // clang-format off
    const Case cases[] = {
        {obj::o_enemy01, 2, 20}, {obj::o_enemy02, 2, 10}, {obj::o_enemy02a, 2, 10}, {obj::o_enemy02b, 3, 10},
        {obj::o_enemy03, 3, 20}, {obj::o_enemy03a, 2, 20}, {obj::o_enemy17, 8, 0},   {obj::o_enemy16, 5, 10},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        EnemyFixture f;
        f.plat(0, 200, 2000, 16);
        auto& e = f.make<o_enemy>(c.object, 200, 200);
        const int id = e.id;
        TargetHero& h = f.hero(0, 390, 100);
        f.tick();
        ASSERT_EQ(e.miss, 0);
        int blows = 0;
        while (f.w().exists(id) && blows < 12) {
            f.blow(h.id, e.x, e.y - 6, 1, 20);
            ++blows;
            if (blows == 1) {
                EXPECT_EQ(e.frozen(), c.frozen > 0);
                if (c.frozen > 0) {
                    EXPECT_DOUBLE_EQ(e.delay_time - f.time(), c.frozen);
                }
            }
            f.tick(21);
        }
        EXPECT_EQ(blows, c.blows);
        EXPECT_EQ(f.count(obj::o_item_b), 1);  // the kill leaves one item
    }
}
