// The input controller: turns the keyboard and two gamepads into the action
// table, once per step in Begin Step, and holds the key and button bindings
// with their key file.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include "controllers/controller.h"
#include "platform/instance.h"
#include "platform/object_table.h"

namespace tb {

class o_input : public Instance {
    TB_OBJECT(o_input, Instance)
public:
    static constexpr int players = 2;
    static constexpr int actions_per_player = 14;
    static constexpr int keys_per_player = 9;
    static constexpr int pads_per_player = 5;

    // Action k of player p is action[p * 14 + k].
    enum Act : int {
        act_up,
        act_up1,
        act_down,
        act_down1,
        act_left,
        act_left1,
        act_right,
        act_right1,
        act_attack,
        act_jump,
        act_jump1,
        act_rush,
        act_weapon,
        act_change,
    };
    // Binding j of player p is key[p * 9 + j] (all nine) and pad[p * 5 + j - 4] (from Attack on).
    enum Bind : int {
        bind_up,
        bind_down,
        bind_left,
        bind_right,
        bind_attack,
        bind_jump,
        bind_rush,
        bind_weapon,
        bind_change
    };

    // Bindings, from the key file.
    std::array<int, players * keys_per_player> key{};
    std::array<int, players * pads_per_player> pad{};
    // This step's input: truth values as 0 and 1, so readers can subtract them.
    std::array<int, players * actions_per_player> action{};
    int act_start = 0;
    std::array<int, players> cpad{-1, -1};            // pad slot per player, -1 none
    std::array<std::array<int, 4>, players> stick{};  // up, down, left, right beyond 0.5

    // The key file's entry names and the defaults, in binding order.
    // clang-format off
    static constexpr std::array<std::string_view, 18> kstr{
        "UP", "DOWN", "LEFT", "RIGHT", "ATTACK", "JUMP", "RUSH", "WEAPON", "CHANGE",
        "UP2", "DOWN2", "LEFT2", "RIGHT2", "ATTACK2", "JUMP2", "RUSH2", "WEAPON2", "CHANGE2"};
    // clang-format on
    static constexpr std::array<int, 18> dkey{87, 83, 65, 68, 74, 75, 76, 73, 79, 38, 40, 37, 39, 97, 98, 99, 101, 102};
    static constexpr std::array<std::string_view, 10> pstr{"ATTACK",  "JUMP",  "RUSH",  "WEAPON",  "CHANGE",
                                                           "ATTACK2", "JUMP2", "RUSH2", "WEAPON2", "CHANGE2"};
    static constexpr std::array<int, 10> dpad{32771, 32769, 32774, 32772, 32773, 32771, 32769, 32774, 32772, 32773};
    // Display names of the nine actions for the settings pages.
    static constexpr std::array<std::string_view, 9> sstr{"上",   "下",   "左",   "右",      "攻击",
                                                          "跳跃", "前冲", "武器", "武器切换"};
    // The buttons that may be bound; select last.
    static constexpr std::array<int, 11> pad_list{32769, 32770, 32771, 32772, 32773, 32774,
                                                  32775, 32776, 32779, 32780, 32777};
    static constexpr const char* cfg = "Tenebrix.cfg";

    // The actions of player p (0 or 1; any other number reads 0).
    int up(int p) const { return get(p, act_up); }
    int up1(int p) const { return get(p, act_up1); }
    int down(int p) const { return get(p, act_down); }
    int down1(int p) const { return get(p, act_down1); }
    int left(int p) const { return get(p, act_left); }
    int left1(int p) const { return get(p, act_left1); }
    int right(int p) const { return get(p, act_right); }
    int right1(int p) const { return get(p, act_right1); }
    int attack(int p) const { return get(p, act_attack); }
    int jump(int p) const { return get(p, act_jump); }
    int jump1(int p) const { return get(p, act_jump1); }
    int rush(int p) const { return get(p, act_rush); }
    int weapon(int p) const { return get(p, act_weapon); }
    int change(int p) const { return get(p, act_change); }
    int start() const { return act_start; }

    void check_conn_pad();

    // The key file.
    void load_cfg();
    void save_key();
    void reset_key();
    void save_pad();
    void reset_pad();

    // Labels for the settings pages; empty for a code that cannot be bound.
    static std::string pad2str(int code);
    static std::string key2str(int code);
    static bool valid_key(int code);

    // The devices as the settings pages read them: the most recently pressed
    // key still held (0 for none), and a button of a pad slot pressed this step.
    static int keyboard_key();
    static bool gamepad_button_check_pressed(int slot, int code);

    void on_create() override;
    void on_begin_step() override;
    void dump_vars(VarWriter& out) const override;

private:
    int get(int p, Act k) const { return p >= 0 && p < players ? action[p * actions_per_player + k] : 0; }
};

inline o_input* input_ctrl() { return controller<o_input>(); }

}  // namespace tb
