// The title screen: the press-start prompt, the main menu with its hidden
// stage choice, the settings menu, the keyboard and gamepad binding pages and
// the no-gamepad notice. One state machine on `step`, advanced by Step and
// Alarm 0 and painted by Draw.
#pragma once
#include <array>
#include <string>
#include <vector>
#include "platform/instance.h"
#include "platform/object_table.h"

namespace tb {

class o_input;

class o_title : public Instance {
    TB_OBJECT(o_title, Instance)
public:
    // Screen states.
    enum Step : int {
        prompt = 0,     // blinking prompt, waiting for Start
        confirmed = 1,  // prompt steady until Alarm 0 shows the menu
        main_menu = 2,
        chosen = 3,  // a game was chosen; Alarm 0 goes to the stage card
        settings = 4,
        key_page = 5,
        pad_page = 6,
        no_pad = 7,  // notice over the settings menu
    };
    // Main menu rows and settings rows.
    enum Option : int { opt_one = 0, opt_two = 1, opt_settings = 2, opt_contact = 3 };
    enum Setup : int { set_keys = 0, set_pads = 1, set_back = 2 };
    // The binding pages' rows after their action rows (9 keys, 5 buttons per player).
    enum KeyRow : int { key_reset = 9, key_swap = 10, key_back = 11 };
    enum PadRow : int { pad_reset = 5, pad_back = 6 };

    static constexpr int menu_delay = 40;       // steps from the confirmed prompt to the menu
    static constexpr int start_delay = 80;      // steps from a chosen game to the stage card
    static constexpr double about_guard = 180;  // steps before the contact entry opens the page again
    static constexpr int last_stage = 4;

    std::string ver;
    bool input = false;
    std::array<std::string, 4> options{"单人游戏", "双人游戏", "游戏设置", "联系作者"};
    std::array<std::string, 3> setup{"键盘设置", "手柄设置", "返回"};
    int sel = 0;
    int sel2 = 0;
    double about_tm = 0;
    double pek_y = 112;
    Step step = prompt;
    std::vector<int> tempcode;  // working copy of the bindings on a binding page

    void on_create() override;
    void on_alarm(int index) override;
    void on_step() override;
    void on_draw() override;
    void dump_vars(VarWriter& out) const override;

private:
    void main_menu_step(const o_input& in, bool st, int dy);
    void settings_step(const o_input& in, bool st, int dy);
    void key_page_step(o_input& in, bool st, int dy);
    void pad_page_step(o_input& in);
    void bind_cell(int slot, int code, int first, int last);
    void page_cursor(int dy, bool side, int actions, int last);
    template <size_t N>
    void take(const std::array<int, N>& bindings);
    template <size_t N>
    void give(std::array<int, N>& bindings) const;
    void draw_page(int page) const;
    template <size_t N>
    void draw_rows(const std::array<std::string, N>& rows) const;
    void draw_prompt() const;
};

}  // namespace tb
