// A hero played in the sandbox room on the game's real data, through the
// engine, the keyboard and the stage controller, as a player would.
#include <gtest/gtest.h>
#include "../controllers/controllers_fixture.h"
#include "controllers/o_input.h"
#include "core/globals.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "player/o_corvel.h"
#include "tb/asset_ids.h"

using namespace tb;

namespace {

struct Sandbox {
    test::ConfigDir cfg;
    Engine e;
    explicit Sandbox(int players) {
        EngineOptions o;
        o.data_dir = TENEBRIX_SOURCE_DIR "/data";
        o.font_dir = TENEBRIX_BINARY_DIR;
        o.config_dir = cfg.path.string();
        o.seed = 1;
        const std::string err = e.load(o);
        if (!err.empty()) throw std::runtime_error(err);
        e.start();
        game_hooks().enter_room(e, r_sandbox, players);
    }
    o_corvel* hero(int n) {
        o_corvel* found = nullptr;
        e.world().with(obj::o_player, [&](Instance& i) {
            if (auto* h = dynamic_cast<o_corvel*>(&i); h && h->n == n) found = h;
        });
        return found;
    }
    void key(int vk, bool down) { e.runtime().input->set_key(vk, down); }
    void tap(int vk) {
        key(vk, true);
        e.step();
        key(vk, false);
    }
    GameGlobals& g() { return e.world().extension<GameGlobals>(); }
};

constexpr int key_right = 68, key_jump = 75;   // the first player's right and jump: D, K

}  // namespace

TEST(Sandbox, WalkToTheTallWallClingToItsSideAndKickOff) {
    Sandbox s(1);
    s.e.world().with(obj::o_enemy, [](Instance& i) { i.world().destroy(i); });   // the way clear
    s.e.step();
    o_corvel* a = s.hero(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(s.hero(1), nullptr);
    EXPECT_EQ(a->anim, "stand");
    s.key(key_right, true);
    for (int i = 0; i < 400 && a->x < 553; ++i) s.e.step();
    for (int i = 0; i < 5; ++i) s.e.step();
    EXPECT_EQ(a->anim, "walk");
    EXPECT_DOUBLE_EQ(a->x, 554);   // stopped by the wall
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
