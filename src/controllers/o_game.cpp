#include "controllers/o_game.h"

#include <algorithm>
#include <string>
#include "controllers/o_audio.h"
#include "controllers/o_input.h"
#include "core/common.h"
#include "core/globals.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/builtins.h"
#include "platform/draw.h"
#include "platform/engine.h"
#include "tb/asset_ids.h"

namespace tb {

namespace {

constexpr int white = 16777215, lime = 65280;
constexpr double max_hp = 8, max_ammo = 50, max_lv = 2;

// The players a loop over players visits: 0 to `two`, never past the arrays.
int last_player(const GameGlobals& g) { return std::clamp(g.two, 0, 1); }

// The room's section object, as the continue reads it; null in a room without one.
const ContinueBonus* section_bonus(const World& w) {
    const int stage = w.objects().find("o_stage");
    return stage < 0 ? nullptr : dynamic_cast<const ContinueBonus*>(w.find(stage, 0));
}

}  // namespace

void o_game::reset_attr() {
    GameGlobals& g = globals();
    g.hp = {max_hp, max_hp};
    g.endu = {0, 0};
}

void o_game::reset() {
    GameGlobals& g = globals();
    g.time = 0;
    g.play = 0;
    g.stage = 0;
    g.two = 0;
    reset_attr();
    g.vice = g.ammo = g.lv = g.endu = g.ex = {0, 0};
    g.death = 0;
    g.leave = {0, 0};
}

void o_game::player_die() {
    if (o_audio* audio = audio_ctrl()) audio->bgm_stop();
    play_sound(snd_player_die, 4);
    GameGlobals& g = globals();
    g.play = 0;
    alarm[0] = continue_delay;
    g.death += 1;
}

void o_game::on_create() {
    persistent = true;
    depth = -1000;
    pause_bg = -1;
    pause = false;
    sel = 0;
    pause_menu = {"继续游戏", "返回标题画面"};
    reset();
}

void o_game::on_step() {
    if (!pause) {
        globals().time += 1;
        return;
    }
    if (const o_input* in = input_ctrl(); in && (in->down1(0) || in->up1(0))) sel = 1 - sel;
}

// The continue: the room replayed with full health and the room's bonuses.
void o_game::on_alarm(int index) {
    if (index != 0) return;
    reset_attr();
    GameGlobals& g = globals();
    const ContinueBonus* bonus = section_bonus(world());
    for (int i = 0; i <= last_player(g); ++i) {
        if (bonus) {
            g.ammo[i] = std::min(g.ammo[i] + bonus->ammo_add, max_ammo);
            g.lv[i] = std::min(g.lv[i] + bonus->lv_add, max_lv);
        }
        g.leave[i] = 0;
    }
    room_goto(g.back_room >= 0 ? g.back_room : room());
}

void o_game::on_end_step() {
    const o_input* in = input_ctrl();
    if (!in || !in->start() || globals().play != 1) return;
    // Freezing a room that is about to be left would carry the pause into the next one.
    if (!pause && world().room_change_pending()) return;
    pause = !pause;
    if (pause) enter_pause();
    else leave_pause();
}

void o_game::enter_pause() {
    sel = 0;
    free_pause_bg();
    pause_bg = sprite_create_from_surface(Surface::application, 0, 0, 1200, 720, false, false, 0, 0);
    if (const int pausable = world().objects().find("o_pausable"); pausable >= 0) instance_deactivate_object(pausable);
    audio_pause_all();
    play_sound(snd_pause, 5);  // after the pause of all audio, so it is heard
}

void o_game::leave_pause() {
    free_pause_bg();
    instance_activate_all();
    audio_resume_all();
    if (sel == 1) {
        reset();
        room_goto(r_title);
    }
}

void o_game::free_pause_bg() {
    if (pause_bg >= 0) sprite_delete(pause_bg);
    pause_bg = -1;
}

void o_game::on_draw_gui() {
    if (!pause) return;
    if (pause_bg >= 0) draw_sprite_ext(pause_bg, 0, 0, 0, 1.0 / 3, 1.0 / 3, 0, white, 1);
    draw_black(0.7);
    show_en_text(200, 48, "PAUSE", fa_center, white, 2, 2);
    for (int i = 0; i < 2; ++i) {
        col = sel == i ? lime : white;
        show_zh_text(200, 112 + 12 * i, pause_menu[i], fa_center, col);
    }
}

void o_game::on_clean_up() { free_pause_bg(); }

void o_game::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("pause", pause)("pause_bg", pause_bg)("sel", sel)("pause_menu", pause_menu)("col", col);
}

TB_REGISTER_OBJECT(o_game)

// What the replay driver and the whole-game tests need of the game state.
namespace {

constexpr long start_up_limit = 600;  // steps the start-up room may take to make its controllers

const bool hooks_set = [] {
    GameHooks& hooks = game_hooks();
    hooks.dump_globals = [](World& w, nlohmann::json& out) { w.extension<GameGlobals>().dump(out); };
    hooks.enter_room = [](Engine& engine, int room, int players) {
        for (long i = 0; !game_ctrl() || !input_ctrl() || !audio_ctrl(); ++i) {
            if (i >= start_up_limit) fatal("the start-up room made no game controllers");
            engine.step();
        }
        World& w = engine.world();
        if (!w.assets() || !w.assets()->room(room))
            fatal("enter_room: room " + std::to_string(room) + " does not exist");
        w.extension<GameGlobals>().two = std::clamp(players - 1, 0, 1);
        w.start(room);  // entered as a room change would, outside any step
    };
    return true;
}();

}  // namespace

}  // namespace tb
