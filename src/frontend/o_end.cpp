/*
 * Draws the ending and waits for two presses of Start. The first sets `step` to 1 and starts alarm
 * 0; if the alarm runs out first, `step` falls back to 0 and the next press counts as a first one
 * again. A second press in time resets the game, when its controller exists, and goes to the
 * title.
 */
#include "frontend/o_end.h"

#include <string>
#include "controllers/o_audio.h"
#include "controllers/o_game.h"
#include "controllers/o_input.h"
#include "core/common.h"
#include "core/globals.h"
#include "frontend/screen.h"
#include "platform/builtins.h"
#include "tb/asset_ids.h"

namespace tb {

void o_end::on_create() {
    globals().play = 0;
    w2 = 200;
    step = 0;
    if (o_audio* audio = audio_ctrl()) audio->bgm_play(bgm_ending);
}

void o_end::on_alarm(int index) {
    if (index == 0) step = 0;
}

// A single press only arms the return, so a Start meant for the last fight
// does not skip the ending.
void o_end::on_step() {
    const o_input* in = input_ctrl();
    // Without an input controller the ending just stays on screen.
    if (!in || !in->start()) return;
    if (step == 0) {
        step = 1;
        alarm[0] = exit_window;
        return;
    }
    if (o_game* game = game_ctrl()) game->reset();
    room_goto(r_title);
}

void o_end::on_draw() {
    draw_self();
    show_en_text(264, 40, "THE", fa_left, c_red, 3, 3);
    show_en_text(288, 72, "END", fa_left, c_red, 3, 3);
    show_en_text(w2, 140, "Death:" + std::to_string(globals().death), fa_center);
    show_zh_text(w2, 182, "感谢你的游玩！下个游戏再见！", fa_center, c_lime);
    show_credits(w2, 200, 216);
}

void o_end::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("w2", w2)("step", step);
}

TB_REGISTER_OBJECT(o_end)

}  // namespace tb
