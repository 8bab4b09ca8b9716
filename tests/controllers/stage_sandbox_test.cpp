// The sandbox room on the game's own data: its section object places the
// heroes standing where the room puts it, plays no music, and the camera
// follows a hero walking right through the room.
#include <gtest/gtest.h>
#include "controllers/o_audio.h"
#include "controllers/o_stage.h"
#include "core/globals.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "support/game_room.h"

using namespace tb;

namespace {

// Plays the sandbox room through the engine with one or two heroes, feeding it raw key states and
// reading back the world, the camera, the audio controller and the drawn texts. Each test first
// asks heroes_exist() and skips when the hero class is not registered, before any room is built.
// Sandbox only fixes the room and passes on the player count; the tests then advance the engine
// step by step.
struct Sandbox : test::GameRoom {
    explicit Sandbox(int players) : GameRoom(r_sandbox, players, 5) {}
};

bool heroes_exist() { return ClassRegistry::global().find("o_corvel") != nullptr; }

}  // namespace

TEST(StageSandbox, HeroesStartStandingAtTheSectionObject) {
    if (!heroes_exist()) GTEST_SKIP() << "the heroes are not built yet";
    Sandbox sb(2);
    World& w = sb.e.world();
    ASSERT_EQ(w.room(), r_sandbox);
    ASSERT_NE(stage_ctrl(), nullptr);
    EXPECT_EQ(stage_ctrl()->object_index, obj::o_stage_sandbox);
    EXPECT_EQ(stage_ctrl()->max_x, 400) << "no bounds of its own: the whole room";
    ASSERT_EQ(w.count(obj::o_player), 2);
    Actor* first = sb.hero(0);
    Actor* second = sb.hero(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->x, 48);
    EXPECT_EQ(first->y, 207);
    // The second hero is 24 behind the first, who faces right: 48 - 24 = 24.
    EXPECT_EQ(second->x, 24);
    EXPECT_EQ(first->anim, "stand");
    EXPECT_EQ(second->anim, "stand");
    // Music gets one step in which it could start before the check.
    sb.e.step();
    EXPECT_EQ(audio_ctrl()->bgm_is_playing(), noone) << "the sandbox plays no music";
}

TEST(StageSandbox, CameraFollowsAHeroWalkingRight) {
    if (!heroes_exist()) GTEST_SKIP() << "the heroes are not built yet";
    Sandbox sb(1);
    World& w = sb.e.world();
    sb.e.runtime().input->set_key(68, true);  // D: the first player's right
    // Taken from the camera itself, so the first comparison assumes no starting position.
    double last = w.camera.x;
    bool scrolled = false;
    for (int i = 0; i < 600; ++i) {
        sb.e.step();
        Actor* h = sb.hero(0);
        ASSERT_NE(h, nullptr);
        EXPECT_GE(w.camera.x, last) << "step " << i;
        EXPECT_LE(h->x - w.camera.x, 240 + 4) << "the hero never runs far past the dead zone";
        last = w.camera.x;
        scrolled = scrolled || w.camera.x > 0;
    }
    // Without this a hero who never moved would pass, since a still camera meets the limits
    // checked in the loop.
    EXPECT_TRUE(scrolled);
    EXPECT_LE(w.camera.x, 400);
    EXPECT_EQ(w.camera.y, 0);
}

TEST(StageSandbox, WithdrawnPlayerRejoinsBesideThePartner) {
    if (!heroes_exist()) GTEST_SKIP() << "the heroes are not built yet";
    Sandbox sb(2);
    World& w = sb.e.world();
    GameGlobals& g = w.extension<GameGlobals>();
    InputDevices& in = *sb.e.runtime().input;
    constexpr int up2 = 38, change2 = 102;  // the second player's Up and Change
    // The same keys withdraw a player and bring it back. They are held for exactly one step and
    // then released, so that the second call is a new press and not a continued hold.
    auto press_up_change = [&] {
        in.set_key(up2, true);
        in.set_key(change2, true);
        sb.e.step();
        in.set_key(up2, false);
        in.set_key(change2, false);
    };
    sb.e.step();
    press_up_change();  // withdraws
    // The hero may take several steps to go, so this waits up to 30 and the assertion after it
    // reports one that stayed.
    for (int i = 0; i < 30 && w.count(obj::o_player) > 1; ++i) sb.e.step();
    ASSERT_EQ(w.count(obj::o_player), 1);
    ASSERT_EQ(g.leave[1], 1);
    bool shown = false;
    // Texts are recorded in room coordinates, so the display's place in the view, 88 across and 24
    // down, is added to the camera position.
    for (const auto& t : sb.e.texts_drawn())
        shown = shown || (t["text"] == "Leave" && t["x"] == w.camera.x + 88 && t["y"] == w.camera.y + 24);
    EXPECT_TRUE(shown) << "the display shows the withdrawn player as Leave";
    const double hp = g.hp[1];
    // The partner started out facing right; turning it left shows that the returning hero copies
    // the facing and does not just get a default.
    sb.hero(0)->image_xscale = -1;
    press_up_change();  // comes back
    ASSERT_EQ(w.count(obj::o_player), 2);
    Actor* back = sb.hero(1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->object_index, obj::o_corvel2);
    EXPECT_EQ(back->x, sb.hero(0)->x);
    EXPECT_EQ(back->image_xscale, -1);
    EXPECT_EQ(back->anim, "back");
    EXPECT_EQ(g.hp[1], hp) << "coming back costs nothing";
    // The leave flag is checked only once the "back" animation has ended, with 20 steps as the
    // limit, because it is that state which clears it.
    for (int i = 0; i < 20 && sb.hero(1)->anim == "back"; ++i) sb.e.step();
    EXPECT_EQ(g.leave[1], 0) << "the return state takes the player back in";
}
