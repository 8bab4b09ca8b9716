// The diver: its flight to a hero, the hover, the dive, the volley and the climb.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "enemies/o_enemy05.h"
#include "enemies/o_straight_shot.h"
#include "enemy_fixture.h"
#include "support/new_instances.h"

using namespace tb;
using namespace tb::test;
using namespace tb::enemytest;

namespace {

struct Run {
    std::string state;
    int steps;
};

// Consecutive steps spent in each state, from the current one on, until `until` runs are complete.
std::vector<Run> runs(EnemyFixture& f, o_enemy05& d, size_t until) {
    std::vector<Run> out{{d.anim, 0}};
    for (int i = 0; i < 2000 && out.size() <= until; ++i) {
        f.tick();
        if (d.anim == out.back().state) ++out.back().steps;
        else out.push_back({d.anim, 1});
    }
    out.pop_back();
    return out;
}

}  // namespace

TEST(Diver, FliesToTheHeroHoversDivesFiresThreeShotsAndClimbsBack) {
    for (double side : {1.0, -1.0}) {
        SCOPED_TRACE(side);
        EnemyFixture f;
        f.hero(0, 200 + 100 * side, 180);
        auto& d = f.make<o_enemy05>(obj::o_enemy05, 200, 60);
        EXPECT_DOUBLE_EQ(d.y, 60);  // flies at the height it was placed at
        f.tick();
        ASSERT_EQ(d.anim, "fly");
        EXPECT_EQ(d.image_xscale, side);
        // 2.5 px a step until within 16 px of the hero's x: 34 steps, to 85 px.
        int flight = 0;
        while (d.anim == "fly" && flight < 100) {
            f.tick();
            ++flight;
        }
        EXPECT_EQ(flight, 34);
        EXPECT_DOUBLE_EQ(d.x, 200 + 85 * side);
        const double hover_x = d.x;
        std::vector<int> shot_steps;
        std::vector<o_straight_shot*> shots;
        int step = 0;
        std::string last = d.anim;
        double lowest = d.y;
        NewInstances made(f.w(), obj::o_blt_e03);
        while (step < 400) {
            f.tick();
            ++step;
            lowest = std::max(lowest, d.y);
            if (d.anim == "shot" && last == "down") {
                EXPECT_DOUBLE_EQ(d.x, hover_x - 84 * side);
            }
            for (Instance* s : made.fresh()) {
                shot_steps.push_back(step);
                shots.push_back(dynamic_cast<o_straight_shot*>(s));
            }
            last = d.anim;
            if (d.anim == "fly") break;
        }
        // 40 hovering, 28 diving, the volley at its 5th, 17th and 29th steps, 41 firing, 19 climbing.
        EXPECT_EQ(step, 40 + 28 + 41 + 19);
        EXPECT_EQ(shot_steps, (std::vector<int>{68 + 5, 68 + 17, 68 + 29}));
        EXPECT_DOUBLE_EQ(lowest, 116);
        EXPECT_DOUBLE_EQ(d.y, 60);  // the climb's last step is cut short
        for (o_straight_shot* s : shots) {
            ASSERT_NE(s, nullptr);
            EXPECT_DOUBLE_EQ(s->xstart, hover_x - 84 * side + 22 * side);
            EXPECT_DOUBLE_EQ(s->ystart, 116 - 17);
            EXPECT_DOUBLE_EQ(s->direction, side > 0 ? 340 : 200);  // forward and 20 degrees down
            EXPECT_DOUBLE_EQ(s->speed, 4);
            EXPECT_EQ(s->xd, side);
            EXPECT_EQ(s->ap, 1);
        }
    }
}

TEST(Diver, PhasesKeepTheirLengthsAndAVolleyOutOfViewFiresNothing) {
    EnemyFixture f;
    f.hero(0, 210, 180);  // within 16 px at once: it hovers from the first step
    auto& d = f.make<o_enemy05>(obj::o_enemy05, 200, 60);
    f.tick();
    f.tick();
    ASSERT_EQ(d.anim, "idle");
    const auto in_view = runs(f, d, 4);
    ASSERT_EQ(in_view.size(), 4u);
    EXPECT_EQ(in_view[1].state, "down");
    EXPECT_EQ(in_view[1].steps, 28);
    EXPECT_EQ(in_view[2].state, "shot");
    EXPECT_EQ(in_view[2].steps, 41);
    EXPECT_EQ(in_view[3].state, "up");
    EXPECT_EQ(in_view[3].steps, 19);
    EXPECT_EQ(f.count(obj::o_blt_e03), 3);
    // The next volley with the view far away: the shots still count, so the climb comes on time.
    while (d.anim != "down") f.tick();
    f.w().camera.x = 1200;
    const int before = f.count(obj::o_blt_e03);
    const auto away = runs(f, d, 2);
    EXPECT_EQ(away[1].state, "shot");
    EXPECT_EQ(away[1].steps, 41);
    EXPECT_EQ(f.count(obj::o_blt_e03), 0) << "the earlier shots left the view too" << before;
}

TEST(Diver, WithoutAHeroItHangsInFlightAndALostTargetStillEndsTheHover) {
    EnemyFixture f;
    auto& d = f.make<o_enemy05>(obj::o_enemy05, 200, 60);
    f.tick(30);
    EXPECT_EQ(d.anim, "fly");
    EXPECT_DOUBLE_EQ(d.x, 200);
    auto& h = f.hero(0, 200, 180);
    f.tick();
    ASSERT_EQ(d.anim, "idle");
    f.w().destroy(h);
    f.tick(40);
    EXPECT_EQ(d.anim, "down");
}

TEST(DiverShot, FliesOnThroughWallsAndHeroesUntilItLeavesTheView) {
    EnemyFixture f;
    f.wall(100, 80, 16, 64);
    f.hero(0, 160, 120);
    auto* s = f.w().create(obj::o_blt_e03, 60, 100);
    dynamic_cast<o_straight_shot&>(*s).aim(1, 0);
    const int id = s->id;
    for (int i = 0; i < 40; ++i) f.tick();
    ASSERT_TRUE(f.w().exists(id));
    EXPECT_DOUBLE_EQ(s->x, 60 + 160);
    f.tick(60);
    EXPECT_FALSE(f.w().exists(id));
}
