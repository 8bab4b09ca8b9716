// A hero played in the sandbox room on the game's real data, through the
// engine, the keyboard and the stage controller, as a player would.
#include <gtest/gtest.h>
#include "controllers/o_input.h"
#include "core/globals.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "player/o_corvel.h"
#include "enemies/o_enemy.h"
#include "support/game_room.h"
#include "tb/asset_ids.h"

using namespace tb;

namespace {

struct Sandbox : test::GameRoom {
    explicit Sandbox(int players) : GameRoom(r_sandbox, players, 1) {}
    // Held down for one step.
    void tap(int vk) {
        key(vk, true);
        e.step();
        key(vk, false);
    }
};

constexpr int key_right = 68, key_jump = 75;  // the first player's right and jump: D, K

}  // namespace

TEST(Sandbox, WalkToTheTallWallClingToItsSideAndKickOff) {
    Sandbox s(1);
    s.e.world().with(obj::o_enemy, [](Instance& i) { i.world().destroy(i); });  // the way clear
    s.e.step();
    o_corvel* a = s.hero<o_corvel>(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(s.hero(1), nullptr);
    EXPECT_EQ(a->anim, "stand");
    s.key(key_right, true);
    for (int i = 0; i < 400 && a->x < 553; ++i) s.e.step();
    for (int i = 0; i < 5; ++i) s.e.step();
    EXPECT_EQ(a->anim, "walk");
    EXPECT_DOUBLE_EQ(a->x, 554);  // stopped by the wall
    EXPECT_GT(s.e.world().camera.x, 0) << "the camera follows";
    s.tap(key_jump);
    EXPECT_EQ(a->anim, "jump");
    s.e.step();
    s.e.step();
    s.tap(key_jump);
    ASSERT_EQ(a->anim, "wall");
    s.key(key_right, false);
    for (int i = 0; i < 14; ++i) s.e.step();
    EXPECT_EQ(a->anim, "wjump");
    EXPECT_EQ(a->image_xscale, -1);
    s.e.step();
    EXPECT_LT(a->x, 554);
}

namespace {
constexpr int key_attack = 74, key_weapon = 73;

int count(Sandbox& s, int object) { return s.e.world().count(object); }
}  // namespace

TEST(Sandbox, PunchTheWalkerThatComesAndCollectWhatItLeaves) {
    Sandbox s(1);
    o_corvel* a = s.hero<o_corvel>(0);
    ASSERT_NE(a, nullptr);
    const int walkers = count(s, obj::o_enemy);
    s.key(key_attack, true);  // chained punches while the first walker comes down to the hero
    int item = -1;
    for (int i = 0; i < 400 && item < 0; ++i) {
        s.e.step();
        if (Instance* it = s.e.world().find(obj::o_item_b, 0)) item = it->object_index;
    }
    s.key(key_attack, false);
    ASSERT_GE(item, 0) << "the walker fell to the punches and left an item";
    EXPECT_EQ(count(s, obj::o_enemy), walkers - 1);
    EXPECT_EQ(s.g().hp[0], 8) << "punched before it touched the hero";
    const GameGlobals before = s.g();
    // The item lies a step or two in front of the hero: walk into it.
    s.key(key_right, true);
    for (int i = 0; i < 60 && count(s, obj::o_item_b) > 0; ++i) s.e.step();
    s.key(key_right, false);
    EXPECT_EQ(count(s, obj::o_item_b), 0);
    if (item == obj::o_item_b) {
        EXPECT_EQ(s.g().ex[0], before.ex[0] + 1);
    }
    if (item == obj::o_item_ammo) {
        EXPECT_EQ(s.g().ammo[0], before.ammo[0] + 8);
    }
}

TEST(Sandbox, AMissileAtTheWalkerOnTheFloorExplodesOnIt) {
    Sandbox s(1);
    s.g().ammo[0] = 10;
    s.g().vice[0] = 1;
    s.e.world().with(obj::o_enemy00, [](Instance& i) {
        if (i.y < 200) i.world().destroy(i);  // the walker on the ledge
    });
    const int walkers = count(s, obj::o_enemy);
    auto* walker = dynamic_cast<o_enemy*>(s.e.world().find(obj::o_enemy00, 0));
    ASSERT_NE(walker, nullptr);
    s.key(key_right, true);
    for (int i = 0; i < 300 && walker->miss; ++i) s.e.step();  // until the floor walker comes into view
    s.key(key_right, false);
    ASSERT_EQ(walker->miss, 0);
    s.tap(key_weapon);
    int exploded = 0;
    for (int i = 0; i < 80; ++i) {
        s.e.step();
        exploded = std::max(exploded, count(s, obj::o_blt_p03));
    }
    EXPECT_EQ(exploded, 1);
    EXPECT_EQ(s.g().ammo[0], 8);
    EXPECT_EQ(count(s, obj::o_enemy), walkers - 1);
}
