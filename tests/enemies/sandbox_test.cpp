// The walkers in the sandbox, on the game's own data with the real heroes.
#include <gtest/gtest.h>
#include "core/common.h"
#include "core/globals.h"
#include "enemies/o_blt_e47.h"
#include "enemies/o_enemy04.h"
#include "enemies/o_enemy00.h"
#include "enemies/o_straight_shot.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "player/o_player.h"
#include "support/game_room.h"

using namespace tb;

namespace {

struct Sandbox : test::GameRoom {
    explicit Sandbox(uint64_t seed = 7) : GameRoom(r_sandbox, 1, seed) {}
};

}  // namespace

TEST(SandboxWalkers, TheLedgeWalkerDropsToTheGroundAndStrikesTheStandingHeroOnce) {
    Sandbox s;
    auto& ledge = s.nth<o_enemy00>(obj::o_enemy00, 0);
    auto& beyond = s.nth<o_enemy00>(obj::o_enemy00, 1);
    auto& hero = s.nth<o_player>(obj::o_player, 0);
    const int hero_id = hero.id;  // the instance may be gone when it is looked up
    EXPECT_DOUBLE_EQ(ledge.y, 159);
    s.e.step();
    EXPECT_TRUE(ledge.visible);
    EXPECT_EQ(ledge.image_xscale, -1);  // towards the middle of the view
    bool fell = false, landed = false;
    int hurt_at = -1;
    for (int i = 0; i < 300; ++i) {
        s.e.step();
        fell |= ledge.anim == "fall";
        landed |= fell && ledge.anim == "land";
        if (hurt_at < 0 && globals().hp[0] < 8) hurt_at = i;
    }
    EXPECT_TRUE(fell);
    EXPECT_TRUE(landed);
    EXPECT_DOUBLE_EQ(ledge.y, 207);
    ASSERT_GE(hurt_at, 0);
    // The walker walked on through the hero, who blinked and lost one point only.
    EXPECT_DOUBLE_EQ(globals().hp[0], 7);
    EXPECT_TRUE(s.w().exists(hero_id));
    // The walker beyond the view's edge still waits, hidden and untouchable.
    EXPECT_EQ(beyond.anim, "wait");
    EXPECT_FALSE(beyond.visible);
    EXPECT_EQ(beyond.miss, 1);
}

TEST(SandboxWalkers, AHeroBlowKillsAWalkerWhichPopsAndLeavesOneItem) {
    Sandbox s;
    auto& ledge = s.nth<o_enemy00>(obj::o_enemy00, 0);
    auto& hero = s.nth<o_player>(obj::o_player, 0);
    s.e.step();
    s.e.step();
    // A punch box as act_hitbox opens it, placed on the walker.
    auto* box = dynamic_cast<Hitbox*>(create(ledge.x, ledge.y - 14, obj::o_hitbox_p));
    ASSERT_NE(box, nullptr);
    box->sprite_index = spr_hitbox_hero;
    box->owner = hero.id;
    box->n = 0;
    box->ap = 1;
    box->delay = 8;
    const double x = ledge.x;
    const int id = ledge.id;
    s.e.step();
    EXPECT_FALSE(s.w().exists(id));
    EXPECT_TRUE(s.sounded("snd_boom"));
    EXPECT_EQ(s.w().count(obj::o_eft01), 1);
    ASSERT_EQ(s.w().count(obj::o_item_b), 1);
    EXPECT_NEAR(s.w().find(obj::o_item_b, 0)->x, x - 1.7, 1e-9);  // where it died, a step on
}

TEST(SandboxWalkers, AShotFliesOnThroughTheHeroItStruckAndTheBlinkSparesHimTheRest) {
    Sandbox s;
    auto& hero = s.nth<o_player>(obj::o_player, 0);
    s.e.step();
    auto* shot = create<o_blt_e47>(hero.x - 30, hero.y - 14);
    shot->init(1, 1);
    const int id = shot->id;
    int struck_at = -1;
    for (int i = 0; i < 60; ++i) {
        s.e.step();
        if (struck_at < 0 && globals().hp[0] < 8) struck_at = i;
    }
    ASSERT_GE(struck_at, 0);
    EXPECT_DOUBLE_EQ(globals().hp[0], 5);  // one blow of 3, however long it overlapped
    EXPECT_TRUE(s.w().exists(id));         // the base's hit_enemy lets it fly on
    EXPECT_EQ(hero.image_xscale, -1);      // turned against the shot's direction
}

// With the real heroes: a mine placed on the ground's top row is level with a
// standing hero, arms, rushes and its blast costs him one point; a squatting
// gunner's bolt is spent on the hero it hurts.
TEST(SandboxFloorsAndGuns, AMineOnTheHerosRowArmsRushesAndItsBlastHurtsOnce) {
    Sandbox s;
    auto& hero = s.nth<o_player>(obj::o_player, 0);
    s.e.step();
    PlacedInstance p;
    p.object = "o_enemy04";
    p.x = hero.x + 60;
    p.y = hero.y + 1;  // the ground's top row
    auto* mine = dynamic_cast<o_enemy04*>(s.w().place(p));
    ASSERT_NE(mine, nullptr);
    ASSERT_DOUBLE_EQ(mine->y, hero.y);
    const int id = mine->id;
    bool armed = false, blast = false;
    for (int i = 0; i < 80 && !blast; ++i) {
        s.e.step();
        if (s.w().exists(id)) armed |= mine->xdir == -1;
        blast |= s.w().count(obj::o_blt_e02) > 0;
    }
    EXPECT_TRUE(armed);
    ASSERT_TRUE(blast);
    EXPECT_TRUE(s.sounded("snd_boom"));
    for (int i = 0; i < 20; ++i) s.e.step();
    EXPECT_DOUBLE_EQ(globals().hp[0], 7);
}

TEST(SandboxFloorsAndGuns, ABoltIsSpentOnTheHeroItHurts) {
    Sandbox s;
    auto& hero = s.nth<o_player>(obj::o_player, 0);
    s.e.step();
    auto* bolt = create<o_straight_shot>(hero.x + 40, hero.y - 14, obj::o_blt_e01);
    bolt->aim(-1);
    const int id = bolt->id;
    for (int i = 0; i < 20 && s.w().exists(id); ++i) s.e.step();
    EXPECT_FALSE(s.w().exists(id));
    EXPECT_DOUBLE_EQ(globals().hp[0], 7);
    EXPECT_EQ(hero.image_xscale, 1);  // turned against the bolt's way
}
