/*
 * Takes the controllers through start-up, game over, continue, pause and room changes, driven by
 * key presses or direct calls. GameWorld sets up objects, rooms and sounds and starts in the logo
 * room, where the controllers are made. FakeStage and Ticker stand for gameplay and are children
 * of o_pausable, which the pause freezes. The state they share is GameGlobals: the stage sets play
 * when its room is entered, player_die() clears it, and the pause needs it set. Steps are counted
 * exactly, since alarms, fades and room changes take effect in a known step.
 */
#include <gtest/gtest.h>
#include "controllers/o_audio.h"
#include "controllers/o_game.h"
#include "controllers/o_input.h"
#include "controllers/o_logo.h"
#include "controllers/o_view.h"
#include "controllers_fixture.h"
#include "tb/asset_ids.h"
#include "core/globals.h"
#include "platform/builtins.h"
#include "platform/engine.h"

using namespace tb;
using namespace tb::test;

namespace {

// Windows virtual key codes: Enter, which acts as Start, and the letters S and W, the first
// player's down and up.
constexpr int enter = 13, key_down = 83, key_up = 87;

// Stands in for the stage controller: what a gameplay room's section object
// does with the game state, and the continue's bonuses.
struct FakeStage : Instance, ContinueBonus {
    static constexpr const char* object_name = "o_stage";
    // Runs anew whenever a stage room is entered, so a continue or a room change sets play back to
    // 1 and clears the leave flags without help from the tests.
    void on_create() override {
        GameGlobals& g = globals();
        g.play = 1;
        g.back_room = room();
        g.leave = {0, 0};
        if (room() == r_stage0b) {  // the boss room
            // Other rooms keep the values ContinueBonus starts with: 20 for ammo and 0 for the
            // level, as the continue's table shows.
            ammo_add = 50;
            lv_add = 1;
        }
        if (o_audio* a = audio_ctrl()) a->bgm_play(bgm_stage0);
    }
};

// A gameplay instance: counts its steps and its alarm.
struct Ticker : Instance {
    int steps = 0, rang = 0;
    bool leave_room = false;
    void on_step() override {
        ++steps;
        if (leave_room) room_goto(r_stage0b);
    }
    void on_alarm(int) override { ++rang; }
};

PlacedInstance placed(const std::string& object, double x) {
    PlacedInstance p;
    p.object = object;
    p.x = x;
    return p;
}

struct GameWorld : ControllerWorld {
    int o_pausable, o_stage, o_ticker;
    explicit GameWorld(bool picture = false) {
        // Must come before start(), which sets the draw hooks only if a renderer is already there.
        if (picture) with_renderer();
        registered("o_logo");
        registered("o_input", -1, true);
        registered("o_game");
        registered("o_audio", -1, true);
        registered("o_view", -1, true);
        o_pausable = plain("o_pausable");
        o_stage = plain<FakeStage>("o_stage", o_pausable);
        o_ticker = plain<Ticker>("o_ticker", o_pausable);
        // Only the view and the logo are placed; the input, game and audio controllers are made by
        // the logo itself.
        f.room(r_logo, "r_logo").instances = {placed("o_view", 0), placed("o_logo", 200)};
        f.room(0, "r_unused");
        f.room(r_title, "r_title");
        f.room(r_cutscene, "r_cutscene");
        f.room(r_stage0a, "r_stage0a").instances = {placed("o_stage", 0), placed("o_ticker", 0)};
        f.room(r_stage0b, "r_stage0b").instances = {placed("o_stage", 0), placed("o_ticker", 0)};
        sound(snd_pause, "snd_pause", 0.5);
        sound(snd_player_die, "snd_player_die", 1);
        sound(bgm_stage0, "bgm_stage0", 70);
        start().start(r_logo);
    }
    World& w() { return *f.world; }
    GameGlobals& g() { return w().extension<GameGlobals>(); }
    o_game& game() { return *game_ctrl(); }
    // Null while the stage is frozen as well as when there is none, since find() passes over
    // frozen instances.
    FakeStage* stage() { return dynamic_cast<FakeStage*>(w().find(o_stage, 0)); }
    Ticker* ticker() { return dynamic_cast<Ticker*>(w().find(o_ticker, 0)); }
    bool started(int snd) const {
        // started() covers the last step alone, so a sound has to be asked for right after the
        // step that starts it.
        auto s = mixer.started();
        return std::find(s.begin(), s.end(), snd) != s.end();
    }
    // Into a gameplay room the way the title leads there.
    void play_room(int r, int two = 0) {
        // two is set before the room change, so the room is entered with the right number of
        // players.
        g().two = two;
        room_goto(r);
        steps(1);
        ASSERT_EQ(room(), r);
    }
    void press(int vk) {
        input.set_key(vk, true);
        steps(1);
        // Let go at once, so a second press() of the same key counts as a new press even though no
        // step runs in between.
        input.set_key(vk, false);
    }
};

}  // namespace

TEST(StartUp, TheLogoMakesTheControllersAndEntersTheTitleAfter200Steps) {
    GameWorld gw;
    ASSERT_NE(input_ctrl(), nullptr);
    ASSERT_NE(game_ctrl(), nullptr);
    ASSERT_NE(audio_ctrl(), nullptr);
    ASSERT_NE(view_ctrl(), nullptr);
    o_logo* logo = logo_ctrl();
    ASSERT_NE(logo, nullptr);
    EXPECT_DOUBLE_EQ(logo->y, 48);
    EXPECT_DOUBLE_EQ(logo->image_xscale, 0.3);
    EXPECT_DOUBLE_EQ(logo->image_yscale, 0.3);
    // Made in this order, after the instances placed before the logo.
    EXPECT_LT(view_ctrl()->id, input_ctrl()->id);
    EXPECT_LT(input_ctrl()->id, game_ctrl()->id);
    EXPECT_LT(game_ctrl()->id, audio_ctrl()->id);
    EXPECT_EQ(game_ctrl()->depth, -1000);
    // o_game was registered without the persistent flag, so the class has to set it itself;
    // without it the room change to the title would remove the controller.
    EXPECT_TRUE(game_ctrl()->persistent);

    gw.steps(199);
    EXPECT_EQ(room(), r_logo);
    gw.steps(1);
    EXPECT_EQ(room(), r_title);
    EXPECT_EQ(logo_ctrl(), nullptr);
    for (Instance* c : std::initializer_list<Instance*>{input_ctrl(), game_ctrl(), audio_ctrl(), view_ctrl()})
        EXPECT_NE(c, nullptr);
    EXPECT_EQ(gw.w().count(all), 4);
}

TEST(GameState, StartValuesAndReset) {
    GameWorld gw;
    // A reference to the live state, so the same check serves before and after reset().
    const GameGlobals& g = gw.g();
    const auto check_start_values = [&] {
        EXPECT_EQ(g.time, 0);
        EXPECT_EQ(g.play, 0);
        EXPECT_EQ(g.stage, 0);
        EXPECT_EQ(g.two, 0);
        EXPECT_EQ(g.death, 0);
        EXPECT_EQ(g.hp, (PerPlayer{8, 8}));
        for (const PerPlayer* a : {&g.vice, &g.ammo, &g.lv, &g.endu, &g.ex, &g.leave}) EXPECT_EQ(*a, (PerPlayer{0, 0}));
    };
    check_start_values();
    EXPECT_EQ(g.back_room, -1);
    EXPECT_FALSE(gw.game().pause);
    EXPECT_EQ(gw.game().pause_bg, -1);
    EXPECT_EQ(gw.game().sel, 0);
    EXPECT_EQ(gw.game().pause_menu[0], "继续游戏");
    EXPECT_EQ(gw.game().pause_menu[1], "返回标题画面");

    // Each of the thirteen globals gets a value it does not start with, so one that reset() leaves
    // out shows up.
    GameGlobals& m = gw.g();
    m.time = 500;
    m.play = 1;
    m.stage = 3;
    m.two = 1;
    m.death = 7;
    m.back_room = 9;
    m.hp = {2, 0};
    m.vice = {1, 2};
    m.ammo = {30, 50};
    m.lv = {2, 1};
    m.endu = {3, 4};
    m.ex = {4, 1};
    m.leave = {1, 1};
    gw.game().reset();
    check_start_values();
    EXPECT_EQ(g.back_room, 9);  // left for the next gameplay room to set

    m.hp = {1, 3};
    m.endu = {2, 2};
    m.ammo = {5, 5};
    // The smaller reset restores hp and endu only; ammo stays, since the continue adds its bonus
    // to it.
    gw.game().reset_attr();
    EXPECT_EQ(g.hp, (PerPlayer{8, 8}));
    EXPECT_EQ(g.endu, (PerPlayer{0, 0}));
    EXPECT_EQ(g.ammo, (PerPlayer{5, 5}));
}

TEST(GameState, TimeCountsEveryStepThroughRoomChanges) {
    GameWorld gw;
    gw.steps(250);  // the logo, then the title
    // Not in the step cut short by the room change before Step ran.
    EXPECT_EQ(gw.g().time, 249);
    gw.game().pause = true;
    gw.steps(5);
    EXPECT_EQ(gw.g().time, 249);
}

TEST(GameState, DumpHookListsTheGlobals) {
    GameWorld gw;
    ASSERT_TRUE(game_hooks().dump_globals);
    ASSERT_TRUE(game_hooks().enter_room);
    gw.steps(3);
    nlohmann::json out;
    game_hooks().dump_globals(gw.w(), out);
    EXPECT_EQ(out["time"], 3);
    EXPECT_EQ(out["hp"], nlohmann::json::array({8, 8}));
    // The count catches a global that is added to or dropped from the dump unnoticed.
    EXPECT_EQ(out.size(), 13u);

    nlohmann::json vars;
    VarWriter vw(vars);
    input_ctrl()->dump_vars(vw);
    for (const char* k : {"key", "pad", "action", "act_start", "cpad", "stick"}) EXPECT_TRUE(vars.contains(k)) << k;
}

// ---- the continue --------------------------------------------------------------

TEST(Continue, StopsTheMusicAndReplaysTheRoom200StepsLater) {
    GameWorld gw;
    gw.play_room(r_stage0a);
    gw.steps(10);
    const int music = audio_ctrl()->PrimaryTrack.inst;
    ASSERT_TRUE(audio_is_playing(music));
    const int old_stage = gw.stage()->id;
    const double t0 = gw.g().time;

    gw.game().player_die();
    EXPECT_EQ(gw.g().play, 0);
    EXPECT_EQ(gw.g().death, 1);
    EXPECT_TRUE(gw.started(snd_player_die));
    gw.steps(2);
    EXPECT_FALSE(audio_is_playing(music));  // gone within two steps
    EXPECT_EQ(audio_ctrl()->PrimaryTrack.inst, noone);

    // 2 + 197 = 199 steps after the game over: the old room is still there, one step before the
    // change.
    gw.steps(197);
    EXPECT_EQ(gw.stage()->id, old_stage);
    EXPECT_EQ(gw.g().play, 0);
    gw.steps(1);
    EXPECT_EQ(room(), r_stage0a);
    ASSERT_NE(gw.stage(), nullptr);
    EXPECT_NE(gw.stage()->id, old_stage);  // the room entered afresh
    EXPECT_EQ(gw.g().play, 1);
    EXPECT_EQ(gw.g().time, t0 + 199);  // the clock ran through the wait, up to the room change
    // A continue does not go through reset(), so the count of game overs stays.
    EXPECT_EQ(gw.g().death, 1);
    // Its music starts from the beginning: the record was cleared.
    EXPECT_NE(audio_ctrl()->PrimaryTrack.inst, music);
    EXPECT_NEAR(audio_sound_get_track_position(audio_ctrl()->PrimaryTrack.inst), 0, 1e-9);
}

TEST(Continue, BonusesAreCappedAndGoToThePlayersInTheGame) {
    // Worked from the table: in an ordinary room 10 + 20 gives 30 and 45 + 20 is cut to 50; in the
    // boss room 20 + 50 is cut to 50 and level 1 + 1 gives 2. With one player the second entries
    // of ammo and lv stay as they were.
    struct Case {
        const char* name;
        int room, two;
        PerPlayer ammo, lv, leave;
        PerPlayer want_ammo, want_lv;
    };
    // clang-format off
    const Case cases[] = {
        {"ordinary room", r_stage0a, 0, {10, 10}, {0, 0}, {0, 0}, {30, 10}, {0, 0}},
        {"ammo capped at 50", r_stage0a, 0, {45, 45}, {2, 2}, {0, 0}, {50, 45}, {2, 2}},
        {"boss room", r_stage0b, 1, {0, 20}, {0, 1}, {0, 1}, {50, 50}, {1, 2}},
        {"level capped at 2", r_stage0b, 1, {49, 50}, {2, 2}, {1, 0}, {50, 50}, {2, 2}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld gw;
        gw.play_room(c.room, c.two);
        GameGlobals& g = gw.g();
        g.ammo = c.ammo;
        g.lv = c.lv;
        g.leave = c.leave;
        g.hp = {0, 3};
        g.endu = {4, 2};
        gw.game().player_die();
        // The leave flags are cleared by the continue itself, before the room's own reset.
        gw.game().on_alarm(0);
        // Both entries are renewed even with one player, unlike ammo and lv.
        EXPECT_EQ(g.hp, (PerPlayer{8, 8}));
        EXPECT_EQ(g.endu, (PerPlayer{0, 0}));
        EXPECT_EQ(g.ammo, c.want_ammo);
        EXPECT_EQ(g.lv, c.want_lv);
        EXPECT_EQ(g.leave[0], 0);
        EXPECT_EQ(g.leave[1], c.two ? 0 : c.leave[1]);  // one player: the second entry untouched
        // No step has run since the alarm, so the room change is requested but not yet made.
        EXPECT_TRUE(gw.w().room_change_pending());
    }
}

TEST(Continue, OneGameOverCountsOnceAndTheNextGameStartsAtZero) {
    GameWorld gw;
    gw.play_room(r_stage0a);
    gw.game().player_die();
    // 200 steps lead back into the room, where the stage sets play again; the second game over
    // thus starts from a running game.
    gw.steps(200);
    gw.game().player_die();
    gw.steps(200);
    EXPECT_EQ(gw.g().death, 2);
    EXPECT_EQ(gw.g().play, 1);
}

// ---- the pause ----------------------------------------------------------------

TEST(Pause, FreezesGameplayTimeAlarmsAndAudioAndResumesWhereItStood) {
    GameWorld gw;
    gw.play_room(r_stage0a);
    gw.steps(5);
    Ticker* t = gw.ticker();
    // Ten steps: four pass here and one in the step of the pause, which leaves the 5 seen below.
    // After the pause five more make it ring once.
    t->alarm[0] = 10;
    gw.steps(4);
    const int music = audio_ctrl()->PrimaryTrack.inst;
    const double pos = audio_sound_get_track_position(music);
    const double time = gw.g().time;
    const int ticks = t->steps;

    gw.press(enter);
    o_game& game = gw.game();
    ASSERT_TRUE(game.pause);
    EXPECT_EQ(game.sel, 0);
    EXPECT_EQ(gw.g().time, time + 1);  // the step Start was pressed in ran in full
    EXPECT_EQ(t->steps, ticks + 1);
    EXPECT_TRUE(gw.started(snd_pause));
    // The pointer stays usable: a frozen instance is kept and only counts as not existing.
    EXPECT_FALSE(t->exists());
    EXPECT_FALSE(gw.stage());          // frozen with the rest of the room
    EXPECT_NE(input_ctrl(), nullptr);  // the controllers keep running
    const double music_pos = audio_sound_get_track_position(music);
    EXPECT_NEAR(music_pos, pos + 1.0 / 60, 1e-9);

    // Sixty times the five steps left on the alarm, so an alarm still counting down would have
    // rung.
    gw.steps(300);
    EXPECT_EQ(gw.g().time, time + 1);
    EXPECT_EQ(t->steps, ticks + 1);
    EXPECT_EQ(t->rang, 0);
    EXPECT_EQ(t->alarm[0], 5);
    EXPECT_DOUBLE_EQ(audio_sound_get_track_position(music), music_pos);
    EXPECT_TRUE(audio_is_playing(music));

    gw.press(enter);
    EXPECT_FALSE(game.pause);
    EXPECT_EQ(game.pause_bg, -1);
    EXPECT_TRUE(t->exists());
    EXPECT_EQ(room(), r_stage0a);
    // The step of the second Start ran while paused; then everything goes on.
    EXPECT_EQ(gw.g().time, time + 1);
    gw.steps(5);
    EXPECT_EQ(gw.g().time, time + 6);
    EXPECT_EQ(t->rang, 1);
    EXPECT_GT(audio_sound_get_track_position(music), music_pos);
}

TEST(Pause, CursorTogglesWithEachPressOfUpOrDownOfTheFirstPlayer) {
    GameWorld gw;
    gw.play_room(r_stage0a);
    gw.press(enter);
    o_game& game = gw.game();
    ASSERT_TRUE(game.pause);
    // There are two items, so up and down both move to the other one.
    const std::pair<int, int> presses[] = {{key_down, 1}, {key_down, 0}, {key_up, 1}, {38, 1}, {key_up, 0}};
    for (auto [vk, want] : presses) {
        gw.press(vk);
        EXPECT_EQ(game.sel, want) << vk;  // 38, the second player's up, moves nothing
    }
    gw.input.set_key(key_down, true);
    gw.steps(5);  // held: one press
    EXPECT_EQ(game.sel, 1);
    gw.input.set_key(key_down, false);
    gw.press(key_down);
    gw.press(enter);
    EXPECT_FALSE(game.pause);
    EXPECT_EQ(room(), r_stage0a);

    gw.press(enter);  // every pause starts on the first item
    EXPECT_TRUE(game.pause);
    EXPECT_EQ(game.sel, 0);
}

TEST(Pause, SecondItemResetsTheGameAndGoesToTheTitle) {
    GameWorld gw;
    gw.play_room(r_stage0a, 1);
    gw.g().stage = 2;
    gw.g().death = 3;
    gw.g().hp = {4, 1};
    gw.steps(20);
    gw.press(enter);
    gw.press(key_down);
    gw.press(enter);
    EXPECT_FALSE(gw.game().pause);
    EXPECT_EQ(room(), r_title);
    const GameGlobals& g = gw.g();
    // No step is counted between the reset and the arrival in the title.
    EXPECT_EQ(g.time, 0);
    EXPECT_EQ(g.play, 0);
    EXPECT_EQ(g.two, 0);
    EXPECT_EQ(g.stage, 0);
    EXPECT_EQ(g.death, 0);
    EXPECT_EQ(g.hp, (PerPlayer{8, 8}));
    EXPECT_EQ(gw.ticker(), nullptr);  // the gameplay room's instances went with it
    EXPECT_EQ(gw.w().count(all), 4);
}

TEST(Pause, StartDoesNothingOutsideGameplay) {
    GameWorld gw;
    gw.press(enter);  // the logo room
    EXPECT_FALSE(gw.game().pause);
    gw.play_room(r_stage0a);
    // player_die() sets play to 0, and Start needs play at 1, which the logo room lacks too.
    gw.game().player_die();  // the wait after a game over
    gw.steps(3);
    gw.press(enter);
    EXPECT_FALSE(gw.game().pause);
    EXPECT_FALSE(gw.started(snd_pause));
    EXPECT_TRUE(gw.ticker()->exists());
}

TEST(Pause, NotWhileTheRoomIsBeingLeft) {
    GameWorld gw;
    gw.play_room(r_stage0a);
    gw.ticker()->leave_room = true;  // asks for the next room in its Step
    // Start goes down in the same step in which the ticker asks for the next room, and the room
    // change wins: a pause now would freeze instances that are about to go.
    gw.input.set_key(enter, true);
    gw.steps(1);
    EXPECT_FALSE(gw.game().pause);
    EXPECT_EQ(room(), r_stage0b);
    EXPECT_TRUE(gw.ticker()->exists());
}

// ---- the display controller ------------------------------------------------------

TEST(View, EveryRoomStartGivesViewZeroItsCameraSize) {
    GameWorld gw;
    o_view* view = view_ctrl();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->persistent);
    EXPECT_EQ(view->alarm[0], 1);  // the window is sized one step after creation
    gw.steps(1);
    EXPECT_EQ(view->alarm[1], 2);  // and centred two steps later
    // Both switched off and the size made wrong, so only the start of the next room can have
    // restored them.
    gw.w().view_enabled = false;
    gw.w().view_visible = false;
    camera_set_view_size(123, 45);
    gw.play_room(r_stage0a);
    EXPECT_EQ(view_ctrl(), view);
    EXPECT_TRUE(gw.w().view_enabled);
    EXPECT_TRUE(gw.w().view_visible);
    EXPECT_DOUBLE_EQ(camera_get_view_width(), 400);
    EXPECT_DOUBLE_EQ(camera_get_view_height(), 240);
}

TEST(Pause, TheScreenshotIsFreedOnEveryWayOut) {
    GameWorld gw(true);
    gw.play_room(r_stage0a);
    gw.steps(3);
    Renderer& r = *gw.renderer;
    o_game& game = gw.game();

    gw.press(enter);  // continue
    // The number is copied because pause_bg goes back to -1 when the pause ends.
    const int first = game.pause_bg;
    ASSERT_GE(first, 0);
    ASSERT_NE(r.created_sprite(first), nullptr);
    // 1200 is the width of the surface, three times the view's 400.
    EXPECT_EQ(r.created_sprite(first)->width, 1200);
    gw.steps(2);
    gw.press(enter);
    EXPECT_EQ(game.pause_bg, -1);
    EXPECT_EQ(r.created_sprite(first), nullptr);

    gw.press(enter);  // back to the title
    const int second = game.pause_bg;
    ASSERT_NE(r.created_sprite(second), nullptr);
    gw.press(key_down);
    gw.press(enter);
    EXPECT_EQ(room(), r_title);
    EXPECT_EQ(r.created_sprite(second), nullptr);

    gw.play_room(r_stage0a);  // the game controller goes while paused
    gw.g().play = 1;
    gw.press(enter);
    const int third = game.pause_bg;
    ASSERT_NE(r.created_sprite(third), nullptr);
    // Nothing ends the pause here, so the controller's own removal has to free the sprite.
    instance_destroy(game);
    EXPECT_EQ(r.created_sprite(third), nullptr);
}

TEST(View, SetsUpThePictureAndSizesTheWindowOneStepAfterCreation) {
    GameWorld gw(true);
    Renderer& r = *gw.renderer;
    EXPECT_EQ(r.surface_width(), 1200);
    EXPECT_EQ(r.surface_height(), 720);
    EXPECT_EQ(r.gui_width(), 400);
    EXPECT_EQ(r.gui_height(), 240);
    EXPECT_TRUE(r.vsync());
    r.window_set_size(800, 480);  // whatever the platform opened with
    gw.steps(1);
    EXPECT_EQ(r.window_width(), 1200);
    EXPECT_EQ(r.window_height(), 720);
    // A second wrong size: if the window were sized again in a later step, it would be back at
    // 1200.
    r.window_set_size(800, 480);
    gw.steps(5);  // sized once only
    EXPECT_EQ(r.window_width(), 800);
}
