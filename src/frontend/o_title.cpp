#include "frontend/o_title.h"

#include <algorithm>
#include <span>
#include "controllers/o_audio.h"
#include "controllers/o_input.h"
#include "core/common.h"
#include "core/globals.h"
#include "frontend/screen.h"
#include "platform/audio.h"
#include "platform/builtins.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/numbers.h"
#include "platform/url.h"
#include "platform/version.h"
#include "tb/asset_ids.h"

namespace tb {

static_assert(o_title::key_reset == o_input::keys_per_player, "the key page's lower rows follow its action rows");
static_assert(o_title::pad_reset == o_input::pads_per_player, "the pad page's lower rows follow its action rows");

namespace {

// What tells the two binding pages apart on the screen.
struct LowerRow {
    const char* text;
    const char* hint;  // null for none
};
constexpr LowerRow key_lower[] = {{"键位重置", "还原默认键位"}, {"键位互换", "双方玩家键位互换"}, {"返回", nullptr}};
constexpr LowerRow pad_lower[] = {{"键位重置", "还原默认键位"}, {"返回", nullptr}};

struct BindingPage {
    const char* title;
    double top;       // y of the title; headings and grid follow 16 apart
    int actions;      // action rows, one cell per player each
    int first_label;  // the action name of the first row
    std::span<const LowerRow> lower;
    double hint_gap;         // from the first lower row to the hint
    const char* start_hint;  // on an action row, before the capture
    std::string (*name)(int code);
};
const BindingPage key_page_layout{"键盘设置", 16, o_input::keys_per_player, o_input::bind_up,
                                  key_lower,  48, "按回车键设置键位",       &o_input::key2str};
const BindingPage pad_page_layout{"手柄设置", 40, o_input::pads_per_player, o_input::bind_attack,
                                  pad_lower,  32, "按开始键设置键位",       &o_input::pad2str};

// The gamepad page takes the listed buttons but SELECT, the list's last: nothing in play reads it.
constexpr size_t bindable_buttons = o_input::pad_list.size() - 1;

}  // namespace

void o_title::on_create() {
    globals().play = 0;
    ver = "v" + std::string(version);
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
    else room_goto(r_cutscene);  // the stage card begins the stage held in `stage`
}

void o_title::on_step() {
    o_input* in = input_ctrl();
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
    case key_page: key_page_step(*in, st, dy); break;
    case pad_page: pad_page_step(*in); break;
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
        g.stage = 0;  // any cursor move cancels the hidden stage choice
    }
    // The hidden stage choice, on the start rows only, after this step's cursor move.
    const int dx = in.right1(0) - in.left1(0);
    if (dx != 0 && sel < opt_settings) g.stage = wrap_row(g.stage + dx, last_stage);
}

void o_title::settings_step(const o_input& in, bool st, int dy) {
    if (st) {
        switch (sel) {
        case set_keys:
            step = key_page;
            take(in.key);
            break;
        case set_pads:
            if (in.cpad[0] < 0) {
                step = no_pad;
                break;
            }
            step = pad_page;
            sel = 0;
            take(in.pad);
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
void o_title::take(const std::array<int, N>& bindings) {
    tempcode.assign(bindings.begin(), bindings.end());
}

template <size_t N>
void o_title::give(std::array<int, N>& bindings) const {
    std::copy_n(tempcode.begin(), N, bindings.begin());
}

// Cell `slot` gets `code`; the first other cell from `first` to `last` that
// held it takes the slot's old code, so no binding is lost.
void o_title::bind_cell(int slot, int code, int first, int last) {
    for (int i = first; i <= last; ++i)
        if (i != slot && tempcode[i] == code) {
            tempcode[i] = tempcode[slot];
            break;
        }
    tempcode[slot] = code;
}

// Rows wrap past `last`; the column changes on the action rows only.
void o_title::page_cursor(int dy, bool side, int actions, int last) {
    if (dy != 0) sel = wrap_row(sel + dy, last);
    else if (side && sel < actions) sel2 = 1 - sel2;
}

void o_title::key_page_step(o_input& in, bool st, int dy) {
    if (tempcode.size() != in.key.size()) take(in.key);  // only the settings menu fills it
    const int slot = sel + o_input::keys_per_player * sel2;
    if (st) {
        switch (sel) {
        case key_reset:
            in.reset_key();
            take(in.key);
            break;
        case key_swap:
            for (int i = 0; i < o_input::keys_per_player; ++i) {
                in.key[i] = tempcode[i + o_input::keys_per_player];
                in.key[i + o_input::keys_per_player] = tempcode[i];
            }
            in.save_key();
            take(in.key);
            break;
        case key_back:
            step = settings;
            sel = set_keys;
            break;
        default: input = !input; break;  // an action row: start or cancel the capture
        }
        return;
    }
    if (input) {
        // Any key with a name but the one the cell holds; the rest leave the page waiting.
        const int k = o_input::keyboard_key();
        if (k == tempcode[slot] || !o_input::valid_key(k)) return;
        bind_cell(slot, k, 0, int(tempcode.size()) - 1);
        give(in.key);
        in.save_key();
        input = false;
        return;
    }
    page_cursor(dy, in.right1(0) || in.left1(0), key_reset, key_back);
}

// Read from player 1's pad alone: neither Enter nor the keyboard act here, and
// without that pad the page waits for it.
void o_title::pad_page_step(o_input& in) {
    const int pn = in.cpad[0];
    if (pn < 0) return;
    if (tempcode.size() != in.pad.size()) take(in.pad);
    const auto pressed = [pn](int button) { return o_input::gamepad_button_check_pressed(pn, button); };
    if (pressed(gp::start)) {
        switch (sel) {
        case pad_reset:
            in.reset_pad();
            take(in.pad);
            break;
        case pad_back:
            step = settings;
            sel = set_pads;
            return;
        default: input = !input; break;
        }
    }
    if (input) {
        // A Start that opened the capture lets a button of the same step bind at once.
        const int slot = sel + o_input::pads_per_player * sel2;
        for (size_t i = 0; i < bindable_buttons; ++i) {
            const int b = o_input::pad_list[i];
            if (b == tempcode[slot] || !pressed(b)) continue;
            // Only this player's cells clash: both players may hold one button.
            const int first = o_input::pads_per_player * sel2;
            bind_cell(slot, b, first, first + o_input::pads_per_player - 1);
            give(in.pad);
            in.save_pad();
            input = false;
            return;
        }
        return;
    }
    page_cursor(pressed(gp::padd) - pressed(gp::padu), pressed(gp::padl) || pressed(gp::padr), pad_reset, pad_back);
}

template <size_t N>
void o_title::draw_rows(const std::array<std::string, N>& rows) const {
    for (size_t i = 0; i < N; ++i)
        show_zh_text(200, pek_y + 12 * double(i), rows[i], fa_center, int(i) == sel ? c_lime : c_white);
}

void o_title::draw_prompt() const { show_zh_text(200, pek_y, "按回车键开始", fa_center); }

void o_title::draw_page(int page) const {
    const BindingPage& p = page == key_page ? key_page_layout : pad_page_layout;
    draw_black(0.8);
    show_zh_text(200, p.top, p.title, fa_center, c_orange);
    for (int n = 0; n < o_input::players; ++n) show_zh_text(80 + 160 * n, p.top + 16, "玩家" + std::to_string(n + 1));
    const double grid = p.top + 32;
    for (int i = 0; i < p.actions; ++i)
        for (int n = 0; n < o_input::players; ++n) {
            const bool cell = i == sel && n == sel2;
            const size_t slot = size_t(i + p.actions * n);
            const std::string name = slot < tempcode.size() ? p.name(tempcode[slot]) : std::string();
            const double x = 80 + 160 * n, y = grid + 12 * i;
            show_zh_text(x, y, std::string(o_input::sstr[size_t(p.first_label + i)]), fa_left, cell ? c_lime : c_white);
            show_en_text(x + 56, y + 3, name, fa_left, cell ? (input ? c_yellow : c_lime) : c_white);
        }
    const double lower = grid + 8 + 12 * p.actions;
    for (size_t j = 0; j < p.lower.size(); ++j)
        show_zh_text(200, lower + 12 * double(j), p.lower[j].text, fa_center,
                     sel == p.actions + int(j) ? c_lime : c_white);
    const char* hint =
        sel < p.actions ? (input ? "按任意键确定键位" : p.start_hint) : p.lower[size_t(sel - p.actions)].hint;
    if (hint) show_zh_text(200, lower + p.hint_gap, hint, fa_center, c_red);
}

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
    case key_page:
    case pad_page: draw_page(step); break;
    default: break;
    }
    if (step <= settings) show_credits(200, 192, 210);
}

void o_title::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("ver", ver)("input", input)("options", options)("setup", setup)("sel", sel)("sel2", sel2)("about_tm", about_tm)(
        "pek_y", pek_y)("step", int(step))("tempcode", tempcode);
}

TB_REGISTER_OBJECT(o_title)

}  // namespace tb
