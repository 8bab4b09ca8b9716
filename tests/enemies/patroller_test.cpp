// The rail patroller: its run between its own x and the end init gives it.
#include <gtest/gtest.h>
#include "enemies/o_enemy19.h"
#include "enemy_fixture.h"
#include "support/game_room.h"

using namespace tb;
using namespace tb::test;
using namespace tb::enemytest;

namespace {

// Where it turns, in order, over `steps` steps after coming in.
std::vector<double> turns(EnemyFixture& f, o_enemy19& p, int steps) {
    std::vector<double> out;
    int dir = p.xdir;
    for (int i = 0; i < steps; ++i) {
        f.tick();
        if (p.xdir != dir) out.push_back(p.x);
        dir = p.xdir;
    }
    return out;
}

}  // namespace

TEST(RailPatroller, RunsFromItsXToTheGivenEndAndBackTurningOnTheFirstStepAtOrPastEachEnd) {
    struct Case {
        double x, tx;
        int first_dir;
        std::vector<double> turns;
    };
    // clang-format off
    const Case cases[] = {
        {100, 160, 1, {160, 100, 160}},
        {300, 200, -1, {200, 300, 200}},
        {100, 151, 1, {152, 100, 152}},            // an odd distance passes the end by 1
        {100, 100, 1, {100, 102, 100}},            // a rail of no length: it jitters (it turned at 102 already)
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " to " << c.tx);
        EnemyFixture f;
        auto& p = f.make<o_enemy19>(obj::o_enemy19, c.x, 100);
        EXPECT_DOUBLE_EQ(p.y, 100);  // runs at the height it was placed at
        p.init(c.tx);
        EXPECT_EQ(p.xdir, c.first_dir);
        f.tick();  // comes in
        ASSERT_EQ(p.anim, "move");
        EXPECT_DOUBLE_EQ(p.x, c.x);
        f.tick();
        EXPECT_DOUBLE_EQ(p.x, c.x + 2 * c.first_dir);
        std::vector<double> seen = turns(f, p, int(std::abs(c.tx - c.x)) * 2 + 8);
        seen.resize(std::min(seen.size(), c.turns.size()));
        EXPECT_EQ(seen, c.turns);
    }
}

TEST(RailPatroller, WithoutInitItStandsGuardAndNoBlowStunsIt) {
    EnemyFixture f;
    auto& guard = f.make<o_enemy19>(obj::o_enemy19, 100, 100);
    auto& runner = f.make<o_enemy19>(obj::o_enemy19, 200, 100);
    runner.init(300);
    f.tick(30);
    EXPECT_EQ(guard.anim, "move");
    EXPECT_DOUBLE_EQ(guard.x, 100);
    EXPECT_DOUBLE_EQ(guard.min_x, 100);
    EXPECT_DOUBLE_EQ(guard.max_x, 100);
    auto& h = f.hero(0, 50, 150);
    const double x = runner.x;
    f.punch(h.id, runner.x, runner.y, 1, 40);
    f.tick();
    EXPECT_EQ(runner.hp, 9);
    EXPECT_GT(runner.red_time, f.time());  // it flashes
    EXPECT_DOUBLE_EQ(runner.x, x + 2);     // and runs on
    f.tick(5);
    EXPECT_DOUBLE_EQ(runner.x, x + 12);
}

TEST(RailPatroller, TheFrozenShaftGivesItsNineSawsTheirFarEndsInPlacingOrder) {
    test::GameRoom room(r_stage3c, 1, 7);
    const double ends[] = {40, 80, 80, 60, 352, 48, 352, 352, 80};
    ASSERT_EQ(room.w().count(obj::o_enemy19), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const auto& p = room.nth<o_enemy19>(obj::o_enemy19, i);
        EXPECT_NE(p.xdir, 0);
        EXPECT_DOUBLE_EQ(p.xdir > 0 ? p.max_x : p.min_x, ends[i]);
        EXPECT_DOUBLE_EQ(p.xdir > 0 ? p.min_x : p.max_x, p.xstart);
    }
}
