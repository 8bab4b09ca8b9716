// The wall spear turret and its spear.
#include <gtest/gtest.h>
#include "core/main.h"
#include "enemies/o_enemy09.h"
#include "enemy_fixture.h"

using namespace tb;
using namespace tb::test;
using namespace tb::enemytest;

namespace {

// The steps of a cycle, from the turret's coming in, at which its spear set off.
std::vector<int> thrusts(EnemyFixture& f, o_enemy09& t, int steps, const std::function<void(int)>& each = {}) {
    std::vector<int> out;
    for (int i = 1; i <= steps; ++i) {
        if (each) each(i);
        f.tick();
        auto* s = instance_of<o_blt_e11>(t.bt);
        if (s && s->step == o_blt_e11::Phase::out && s->alarm[0] == 1 && eq(s->x, s->xstart)) out.push_back(i);
    }
    return out;
}

}  // namespace

TEST(SpearTurret, ThrustsAt100140And210OfEveryCycleOnlyWhileInView) {
    EnemyFixture f;
    auto& t = f.make<o_enemy09>(obj::o_enemy09, 100, 120);
    EXPECT_EQ(t.bt, noone);  // no spear while it waits
    f.tick();
    ASSERT_EQ(t.anim, "idle");
    auto* s = instance_of<o_blt_e11>(t.bt);
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->x, 100 + 8);
    EXPECT_DOUBLE_EQ(s->y, 119 - 12);
    // The step it came in is the cycle's first tick.
    EXPECT_EQ(thrusts(f, t, 440), (std::vector<int>{99, 139, 209, 319, 359, 429}));
    // Out of view at ticks 100 and 210 of the next cycle: only the 140 thrust.
    const auto seen = thrusts(f, t, 220, [&](int i) { f.w().camera.x = (i == 99 || i == 209) ? 600 : 0; });
    EXPECT_EQ(seen, (std::vector<int>{139}));
}

TEST(SpearTurret, TheSpearGoes64PxOutAndBackIn31StepsAndOutlivesTheView) {
    for (double facing : {1.0, -1.0}) {
        SCOPED_TRACE(facing);
        EnemyFixture f;
        auto& t = f.make<o_enemy09>(obj::o_enemy09, 396, 120);
        t.image_xscale = facing;
        f.tick();
        auto& s = *instance_of<o_blt_e11>(t.bt);
        EXPECT_DOUBLE_EQ(s.xstart, 396 + 8 * facing);
        EXPECT_EQ(s.xd, facing);
        EXPECT_EQ(s.image_xscale, facing);
        s.fire();
        std::vector<double> out;
        for (int i = 0; i < 34; ++i) {
            f.tick();
            out.push_back((s.x - s.xstart) * facing);
        }
        ASSERT_TRUE(f.w().exists(s.id)) << "not destroyed beyond the view";
        EXPECT_EQ(out[0], 8);
        EXPECT_EQ(out[14], 64);  // T + 15: all the way out
        EXPECT_EQ(*std::max_element(out.begin(), out.end()), 64);
        EXPECT_EQ(out[29], 8);
        EXPECT_EQ(out[30], 0);  // T + 31: at rest again
        EXPECT_EQ(s.step, o_blt_e11::Phase::rest);
        EXPECT_EQ(out[33], 0);
    }
}

TEST(SpearTurret, ACleanUpOfTheShotsTakesTheSpearAndTheNextThrustHasANewOne) {
    EnemyFixture f;
    auto& t = f.make<o_enemy09>(obj::o_enemy09, 100, 120);
    f.tick();
    const int first = t.bt;
    with_each<o_bullet_e>([](o_bullet_e& s) {
        if (s.normal) s.world().destroy(s);
    });
    f.tick();
    EXPECT_FALSE(f.w().exists(first));
    f.tick(98);  // the thrust at tick 100 of the cycle
    auto* s = instance_of<o_blt_e11>(t.bt);
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->id, first);
    EXPECT_EQ(s->step, o_blt_e11::Phase::out);
    EXPECT_DOUBLE_EQ(s->xstart, 108);
    EXPECT_EQ(f.count(obj::o_blt_e11), 1);
}

TEST(SpearTurret, KilledInMidThrustItTakesItsSpearWithIt) {
    EnemyFixture f;
    auto& t = f.make<o_enemy09>(obj::o_enemy09, 100, 120);
    f.tick(105);
    ASSERT_GT(f.w().get(t.bt)->x, 108);
    EXPECT_EQ(t.strong, 1);
    auto& h = f.hero(0, 20, 150);
    f.punch(h.id, 100, 110, 4, 0);
    f.tick();
    EXPECT_EQ(f.count(obj::o_enemy09), 0);
    EXPECT_EQ(f.count(obj::o_blt_e11), 0);
    EXPECT_EQ(f.count(obj::o_eft01), 1);
}
