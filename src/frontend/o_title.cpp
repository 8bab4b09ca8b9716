#include "frontend/o_title.h"

#include "controllers/o_audio.h"
#include "controllers/o_input.h"
#include "core/common.h"
#include "core/globals.h"
#include "frontend/screen.h"
#include "platform/audio.h"
#include "platform/builtins.h"
#include "platform/draw.h"
#include "platform/numbers.h"
#include "platform/url.h"
#include "tb/asset_ids.h"

namespace tb {

void o_title::on_create() {
    globals().play = 0;
    ver = "v1.0.8";
    input = false;
    options = {"单人游戏", "双人游戏", "游戏设置", "联系作者"};
    setup = {"键盘设置", "手柄设置", "返回"};
    sel = 0;
    sel2 = 0;
    about_tm = 0;
    pek_y = 112;
    step = prompt;
    audio_stop_all();
    if (o_audio* audio = audio_ctrl()) audio->bgm_play(bgm_title);
}

void o_title::on_alarm(int index) {
    if (index != 0) return;
    if (step == confirmed) step = main_menu;
    else room_goto(r_cutscene);   // the stage card begins the stage held in `stage`
}

void o_title::on_step() {
    const o_input* in = input_ctrl();
    if (!in) return;
    const bool st = in->start();
    const int dy = in->down1(0) - in->up1(0);
    switch (step) {
    case prompt:
        if (!st) break;
        step = confirmed;
        alarm[0] = menu_delay;
        // This press silences the title music: the menus play only the confirm sound.
        if (o_audio* audio = audio_ctrl()) audio->bgm_stop();
        play_sound(snd_confirm, 5);
        break;
    case main_menu: main_menu_step(*in, st, dy); break;
    case settings: settings_step(*in, st, dy); break;
    case no_pad:
        if (st) step = settings;
        break;
    default: break;
    }
}

void o_title::main_menu_step(const o_input& in, bool st, int dy) {
    GameGlobals& g = globals();
    if (st) {
        switch (sel) {
        case opt_one:
        case opt_two:
            play_sound(snd_confirm, 5);
            g.two = sel;
            step = chosen;
            alarm[0] = start_delay;
            break;
        case opt_settings:
            step = settings;
            sel = 0;
            break;
        case opt_contact:
            // One page per 180 steps, however often Start is pressed.
            if (gt(g.time, about_tm)) {
                url_open(author_url);
                about_tm = g.time + about_guard;
            }
            break;
        default: break;
        }
        return;
    }
    if (dy != 0) {
        sel = wrap_row(sel + dy, opt_contact);
        g.stage = 0;   // any cursor move cancels the hidden stage choice
    }
    // The hidden stage choice, on the start rows only, after this step's cursor move.
    const int dx = in.right1(0) - in.left1(0);
    if (dx != 0 && sel < opt_settings) g.stage = wrap_row(g.stage + dx, last_stage);
}

void o_title::settings_step(const o_input& in, bool st, int dy) {
    if (st) {
        switch (sel) {
        case set_pads:
            if (in.cpad[0] < 0) step = no_pad;
            break;
        case set_back:
            step = main_menu;
            sel = opt_settings;
            break;
        default: break;
        }
        return;
    }
    if (dy != 0) sel = wrap_row(sel + dy, set_back);
}

template <size_t N>
void o_title::draw_rows(const std::array<std::string, N>& rows) const {
    for (size_t i = 0; i < N; ++i)
        show_zh_text(200, pek_y + 12 * double(i), rows[i], fa_center, int(i) == sel ? c_lime : c_white);
}

void o_title::draw_prompt() const { show_zh_text(200, pek_y, "按回车键开始", fa_center); }

void o_title::on_draw() {
    draw_self();
    draw_sprite(spr_title_name, 0, 56, 24);
    draw_sprite_ext(spr_title_mark, 0, 264, 48, 2, 1, 0, c_white, 1);
    show_en_text(272, 24, ver, fa_left, c_red);
    switch (step) {
    case prompt:
        if (less_time(40, 20)) draw_prompt();
        break;
    case confirmed: draw_prompt(); break;
    case main_menu:
    case chosen:
        draw_rows(options);
        if (const int stage = globals().stage; stage != 0) {
            std::string text = "s";
            text += std::to_string(stage + 1);
            show_en_text(256, 114, text);
        }
        break;
    case settings:
    case no_pad:
        draw_rows(setup);
        if (step == no_pad) {
            draw_black(0.8);
            show_zh_text(200, 112, "尚未连接游戏手柄", fa_center);
        }
        break;
    default: break;
    }
    if (step <= settings) show_credits(200, 192, 210);
}

void o_title::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("ver", ver)("input", input)("options", options)("setup", setup)("sel", sel)("sel2", sel2)(
        "about_tm", about_tm)("pek_y", pek_y)("step", int(step))("tempcode", tempcode);
}

TB_REGISTER_OBJECT(o_title)

}  // namespace tb
