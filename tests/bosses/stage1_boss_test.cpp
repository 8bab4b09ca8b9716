// The stage 1 boss in its room: the intro, the flight and attack cycle, the
// fan, the dive and the stagger.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include "boss_room_fixture.h"
#include "enemies/o_straight_shot.h"
#include "platform/numbers.h"

using namespace tb;
using namespace tb::test;

TEST(Stage1Boss, IntroHoldsTheHeroesAndTheBossIsUnhittableUntilTheRelease) {
    Room6 r;
    o_enemy07& b = r.the_boss();
    o_stage0c& room = r.room();
    EXPECT_DOUBLE_EQ(b.x, 328);
    EXPECT_DOUBLE_EQ(b.y, 207);  // made at 208, lifted onto its floor by the enemy base
    EXPECT_EQ(b.image_xscale, -1);
    EXPECT_EQ(b.anim, "ready");
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(b.drop, 0);
    // Flight bounds from the view at creation.
    EXPECT_DOUBLE_EQ(b.max_y, 207);
    EXPECT_DOUBLE_EQ(b.min_y, 80);
    EXPECT_DOUBLE_EQ(b.mid_y, 152);
    EXPECT_DOUBLE_EQ(b.min_x, -32);
    EXPECT_DOUBLE_EQ(b.max_x, 432);
    EXPECT_EQ(room.lock, 1);
    EXPECT_EQ(room.ammo_add, 50);
    EXPECT_EQ(room.lv_add, 1);

    // A punch box stays on the boss all through the intro.
    auto* box = dynamic_cast<Hitbox*>(create(b.x, b.y - 30, obj::o_hitbox_p));
    ASSERT_NE(box, nullptr);
    box->owner = r.hero(0)->id;
    box->n = 0;
    box->ap = 1;
    NewInstances blasts(r.w(), obj::o_eft05);
    std::vector<int> blast_steps;
    for (int s = 1; s <= 77; ++s) {
        r.step();
        for (Instance* blast : blasts.fresh()) {
            blast_steps.push_back(s);
            EXPECT_DOUBLE_EQ(blast->x, 327);  // a pixel in front of the boss
            EXPECT_DOUBLE_EQ(blast->y, 177);
            EXPECT_EQ(blast->image_xscale, -1);
            EXPECT_TRUE(r.sounded("snd_boom"));
        }
        ASSERT_EQ(room.lock, 1) << "step " << s;
        ASSERT_EQ(room.step, 0);
        ASSERT_EQ(b.anim, "ready");
        ASSERT_EQ(b.miss, 1);
        ASSERT_DOUBLE_EQ(b.hp, 24) << "struck during the intro at step " << s;
    }
    EXPECT_EQ(blast_steps, (std::vector<int>{38, 46, 54, 62, 70}));
    r.step();  // 78: the release
    EXPECT_EQ(b.anim, "up");
    EXPECT_EQ(b.miss, 0);
    EXPECT_DOUBLE_EQ(b.xspd, -4);
    EXPECT_TRUE(r.sounded("snd_burst"));
    EXPECT_EQ(room.step, 1);
    EXPECT_EQ(room.lock, 0);
    EXPECT_DOUBLE_EQ(b.hp, 23) << "the box lands in the release step itself";
}

TEST(Stage1Boss, RisesCrossesHidesAndReentersAtTheHeightTheNextAttackNeeds) {
    Room6 r;
    o_enemy07& b = r.the_boss();
    ASSERT_EQ(r.until_state("up"), 78);
    const double x0 = b.x, y0 = b.y;
    ASSERT_EQ(r.until_state("up2"), 8);
    EXPECT_DOUBLE_EQ(b.image_index, 1);
    const int rise = r.until_state("fly");
    // 4 up and 4 left a step, from 207 to the ceiling at 80.
    EXPECT_EQ(8 + rise, 32);
    EXPECT_DOUBLE_EQ(b.y, 80);
    EXPECT_DOUBLE_EQ(b.x, x0 - 4 * 32);
    EXPECT_DOUBLE_EQ(y0, 207);
    EXPECT_DOUBLE_EQ(b.xspd, -6);
    ASSERT_GT(r.until_state("hide"), 0);
    EXPECT_LE(b.x, b.min_x);
    EXPECT_EQ(b.miss, 1);
    EXPECT_EQ(r.until_state("fly2"), 9) << "10 steps hidden, the step it hid in the first";
    EXPECT_EQ(b.miss, 0);
    EXPECT_TRUE(b.x == b.min_x || b.x == b.max_x);
    EXPECT_EQ(b.image_xscale, b.x == b.min_x ? 1 : -1) << "faces into the view";
    const double entry_x = b.x;
    EXPECT_EQ(r.until_state("float"), 25);
    EXPECT_DOUBLE_EQ(b.x, entry_x + 75 * b.image_xscale);
    EXPECT_DOUBLE_EQ(b.image_index, 5);

    // A bomb dropped over the room's side walls bursts the step it is made;
    // without them every bomb is seen falling.
    std::vector<Instance*> side_walls;
    for (int i = 0; i < r.w().count(obj::o_wall); ++i)
        if (Instance* wall = r.w().find(obj::o_wall, i); wall->bbox_top() < 200) side_walls.push_back(wall);
    for (Instance* wall : side_walls) r.w().destroy(*wall);

    // Attack by attack: the choice after each hover and the height it came in at.
    std::vector<std::string> attacks;
    std::vector<double> heights;
    std::vector<int> bombs;
    NewInstances bomb_log(r.w(), obj::o_blt_e06);
    std::string prev = b.anim;
    double glide_y = b.y;
    int pass_bombs = 0;
    while (attacks.size() < 9) {
        r.step();
        ASSERT_NE(r.boss(), nullptr);
        const std::string now = b.anim;
        const int new_bombs = int(bomb_log.fresh().size());
        if (now != prev) {
            if (prev == "fly3") bombs.push_back(pass_bombs);
            if (now == "fly3") pass_bombs = 0;
            if (now == "fly2") glide_y = b.y;
            if (prev == "float") {
                attacks.push_back(now);
                heights.push_back(glide_y);
            }
            prev = now;
        }
        if (now == "fly3") pass_bombs += new_bombs;
    }
    ASSERT_EQ(attacks.size(), 9u);
    for (size_t i = 0; i < attacks.size(); ++i) {
        const size_t k = i % 4;
        if (k == 0) {
            EXPECT_EQ(attacks[i], "shot") << i;
        }
        if (k == 1) {
            EXPECT_EQ(attacks[i], "rush") << i;
        }
        if (k == 2) {
            EXPECT_EQ(attacks[i], "fly3") << i;
        }
        if (k == 3) {
            EXPECT_TRUE(attacks[i] == "shot" || attacks[i] == "rush") << i << ": " << attacks[i];
        }
        EXPECT_DOUBLE_EQ(heights[i], k == 2 ? 152 : 80) << "attack " << i;
    }
    // Each bombing pass from the glide's end to the far turning line drops four bombs.
    ASSERT_EQ(bombs.size(), 2u);
    EXPECT_EQ(bombs, (std::vector<int>{4, 4}));
}

TEST(Stage1Boss, TheFanIsSevenShotsFifteenDegreesApartAimedAtTheNearestHero) {
    for (uint64_t seed : {3u, 4u, 5u}) {
        Room6 r(1, seed);
        o_enemy07& b = r.the_boss();
        ASSERT_GT(r.until_state("shot"), 0);
        NewInstances darts(r.w(), obj::o_blt_e05);
        std::vector<Instance*> fan;
        int waited = 0;
        while (fan.empty() && waited < 40) {
            r.step();
            ++waited;
            fan = darts.fresh();
        }
        EXPECT_EQ(waited, 20) << "fired at the second frame change";
        ASSERT_EQ(fan.size(), 7u);
        EXPECT_TRUE(r.sounded("snd_shot_fan"));
        const o_player* hero = r.hero(0);
        ASSERT_NE(hero, nullptr);
        std::vector<double> dirs;
        for (Instance* i : fan) {
            auto* d = dynamic_cast<o_straight_shot*>(i);
            ASSERT_NE(d, nullptr);
            EXPECT_DOUBLE_EQ(d->speed, 9);
            EXPECT_DOUBLE_EQ(d->image_angle, d->direction);
            EXPECT_EQ(d->xd, b.image_xscale);
            // They leave 15 pixels above the boss's feet, and have flown one step since.
            EXPECT_NEAR(point_distance(b.x, b.y - 15, d->x, d->y), 9, 1e-9);
            dirs.push_back(d->direction);
        }
        for (size_t k = 1; k < dirs.size(); ++k) EXPECT_NEAR(dirs[k] - dirs[k - 1], 15, 1e-9) << "in creation order";
        const double aim = point_direction(b.x, b.y - 15, hero->x, hero->y - 16);
        EXPECT_LE(std::fabs(dirs[3] - aim), 5 + 1e-9) << "seed " << seed;
        const double x1 = fan[0]->x, y1 = fan[0]->y;
        r.step();
        EXPECT_NEAR(point_distance(x1, y1, fan[0]->x, fan[0]->y), 9, 1e-9);
        EXPECT_EQ(r.until_state("float2"), 19) << "step 40 of the state";
        EXPECT_EQ(r.until_state("fly"), 20);
        EXPECT_TRUE(r.sounded("snd_burst"));
    }
}

TEST(Stage1Boss, DivesAtTheFloorUnderTheNearestHeroAndRisesFromThere) {
    Room6 r;
    o_enemy07& b = r.the_boss();
    ASSERT_GT(r.until_state("rush"), 0);
    const o_player* hero = r.hero(0);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(b.mask_index, spr_mask_enemy07_dive);
    EXPECT_DOUBLE_EQ(b.tx, hero->x);
    EXPECT_EQ(b.image_xscale, hero->x > b.x ? 1 : -1);
    // Entered at the end of the hover: it has not moved yet.
    EXPECT_NEAR(b.rdir, point_direction(b.x, b.y, b.tx, b.max_y), 1e-9);
    EXPECT_EQ(r.until_state("rush2"), 8);
    EXPECT_DOUBLE_EQ(b.image_index, 8);
    ASSERT_GT(r.until_state("up"), 0);
    EXPECT_GE(b.y, b.max_y);
    EXPECT_LT(b.y, b.max_y + 8) << "not clamped, but within one step of the floor";
    EXPECT_NEAR(b.x, b.tx, 8);
    EXPECT_EQ(b.mask_index, spr_mask_enemy07);
    EXPECT_DOUBLE_EQ(b.xspd, 1.2 * b.image_xscale);
}

TEST(Stage1Boss, WithNoHeroTheFanFiresNothingAndTheDiveDropsStraightDown) {
    Room6 r;
    o_enemy07& b = r.the_boss();
    // The hero gone without a death: nobody to aim at, no continue.
    r.w().destroy(*r.hero(0));
    ASSERT_GT(r.until_state("shot"), 0);
    for (int i = 0; i < 40; ++i) {
        r.step();
        ASSERT_FALSE(r.sounded("snd_shot_fan"));
    }
    EXPECT_EQ(b.anim, "float2") << "the state still ends at step 40";
    EXPECT_EQ(r.w().count(obj::o_blt_e05), 0);
    ASSERT_GT(r.until_state("rush"), 0);
    const double facing = b.image_xscale, x = b.x;
    EXPECT_DOUBLE_EQ(b.rdir, 270);
    r.until_state("up");
    EXPECT_EQ(b.image_xscale, facing);
    EXPECT_NEAR(b.x, x, 1e-9);
}

// Health and the stagger count scale with the number of players.
class Stage1BossStagger : public ::testing::TestWithParam<int> {};

TEST_P(Stage1BossStagger, TheMaxhitthCountedHitKnocksItBackUnhittable) {
    const int players = GetParam();
    Room6 r(players);
    o_enemy07& b = r.the_boss();
    const double hp = players == 1 ? 24 : 42;
    const int maxhit = players == 1 ? 4 : 7;
    EXPECT_DOUBLE_EQ(b.hp, hp);
    EXPECT_EQ(b.maxhit, maxhit);
    EXPECT_DOUBLE_EQ(b.redhp, 6);
    EXPECT_EQ(b.strong, 1);
    // It hangs still from its hover to the end of the fan: 90 steps to land the blows in.
    ASSERT_GT(r.until_state("float"), 0);
    for (int i = 1; i < maxhit; ++i) {
        r.strike();
        EXPECT_EQ(b.hit, i);
        EXPECT_NE(b.anim, "hurt");
        r.step(10);  // the player's blows count again after 10 steps
    }
    const double x = b.x;
    r.strike();  // a blow travelling right: the attacker is on the left
    EXPECT_EQ(b.anim, "hurt");
    EXPECT_EQ(b.hit, 0);
    EXPECT_EQ(b.miss, 1);
    EXPECT_EQ(b.image_xscale, -1) << "turned to the attacker";
    EXPECT_DOUBLE_EQ(b.hp, hp - maxhit);
    EXPECT_DOUBLE_EQ(b.image_index, 9);
    // Unhittable while it slides away: 6 a step, 0.3 less each step, for 20 steps.
    r.step(10);
    r.strike();
    EXPECT_DOUBLE_EQ(b.hp, hp - maxhit);
    EXPECT_EQ(b.hit, 0);
    EXPECT_EQ(r.until_state("up"), 9);
    EXPECT_EQ(b.miss, 0);
    EXPECT_NEAR(b.x - x, 57, 1e-9);
    EXPECT_NEAR(b.xspd, 0, 1e-9);
    ASSERT_GT(r.until_state("fly"), 0);
    EXPECT_DOUBLE_EQ(b.xspd, -6) << "crosses the way it faces";
}

INSTANTIATE_TEST_SUITE_P(Players, Stage1BossStagger, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "OnePlayer" : "TwoPlayers"; });
