/*
 * Builds the action table in Begin Step from two sources: a player's gamepad is read first, stick
 * before d-pad, and the keyboard then fills the entries still 0. The bindings it reads through
 * come from the key file, loaded at creation and written back by the save and reset methods. The
 * table is rebuilt from zero each step, while the stick flags carry over, since a stick press is
 * found by comparing with the step before. The label functions also decide which key codes count
 * as bindable.
 */
#include "controllers/o_input.h"

#include <cmath>
#include <limits>
#include "platform/ini.h"
#include "platform/input.h"
#include "platform/runtime.h"

namespace tb {

namespace {

constexpr int enter_key = 13;
// The threshold itself counts as beyond: an axis at exactly 0.5 or -0.5 is held.
constexpr double stick_threshold = 0.5;

// Without input devices (a world without a window or script) nothing is down.
const InputDevices* devices() { return runtime().input; }

bool key_held(int code) {
    const InputDevices* d = devices();
    return d && d->keyboard_check(code);
}
bool key_pressed(int code) {
    const InputDevices* d = devices();
    return d && d->keyboard_check_pressed(code);
}
bool pad_connected(int slot) {
    const InputDevices* d = devices();
    return d && d->gamepad_is_connected(slot);
}
bool pad_held(int slot, int code) {
    const InputDevices* d = devices();
    return d && d->gamepad_button_check(slot, code);
}
bool pad_pressed(int slot, int code) {
    const InputDevices* d = devices();
    return d && d->gamepad_button_check_pressed(slot, code);
}
// Without devices the axis rests at 0, which is inside the threshold in both directions.
double pad_axis(int slot, int axis) {
    const InputDevices* d = devices();
    return d ? d->gamepad_axis_value(slot, axis) : 0.0;
}

// A stored code as a whole number, truncated toward zero. The file may have
// been edited by hand: a number no key code could be reads as 0, which names
// no key or button, so it can never reach past a table.
int code_from_real(double v) {
    if (!std::isfinite(v)) return 0;
    const double t = std::trunc(v);
    // Converting a double outside the range of int is undefined behaviour, so the range is tested
    // before the cast.
    if (t < double(std::numeric_limits<int>::min()) || t > double(std::numeric_limits<int>::max())) return 0;
    return int(t);
}

struct Label {
    int code;
    const char* text;
};
// clang-format off
constexpr Label key_labels[] = {
    {8, "BACKSPACE"}, {16, "SHIFT"}, {27, "ESCAPE"}, {32, "SPACE"}, {33, "PAGE UP"},
    {34, "PAGE DOWN"}, {35, "END"}, {36, "HOME"}, {37, "←"}, {38, "↑"}, {39, "→"}, {40, "↓"},
    {45, "INSERT"}, {46, "DELETE"}, {106, "NUMPAD *"}, {107, "NUMPAD +"}, {109, "NUMPAD -"},
    {110, "NUMPAD ."}, {111, "NUMPAD /"}, {162, "LEFT CTRL"}, {163, "RIGHT CTRL"},
    {164, "LEFT ALT"}, {165, "RIGHT ALT"}, {186, ";"}, {187, "="}, {188, ","}, {189, "-"},
    {190, "."}, {191, "/"}, {192, "`"}, {219, "["}, {220, "\\"}, {221, "]"}, {222, "'"},
};
// clang-format on
// clang-format off
constexpr Label pad_labels[] = {
    {32769, "A"}, {32770, "B"}, {32771, "X"}, {32772, "Y"}, {32773, "LB"}, {32774, "RB"},
    {32775, "LT"}, {32776, "RT"}, {32777, "SELECT"}, {32779, "LS"}, {32780, "RS"},
};
// clang-format on

template <size_t N>
std::string label_of(const Label (&table)[N], int code) {
    for (const Label& l : table)
        if (l.code == code) return l.text;
    // The empty label is the sign for "not bindable" that valid_key tests.
    return {};
}

// Gamepad codes of the start button, the d-pad and the left stick.
constexpr int pad_start = 32778;
// The order must match the direction pairs of Act, because on_begin_step indexes this with k / 2.
constexpr std::array<int, 4> dpad_codes{32781, 32782, 32783, 32784};  // up, down, left, right
constexpr int axis_h = 32785, axis_v = 32786;

}  // namespace

// ---- the action table ----------------------------------------------------

void o_input::check_conn_pad() {
    // Slots 0 and 1 are preferred to 4 and 5. With pads in slots 0 and 4, the first player gets 0
    // and the second 4; with a pad only in slot 4, the first player gets it and the second has
    // none.
    if (pad_connected(0)) {
        cpad[0] = 0;
        cpad[1] = pad_connected(1) ? 1 : pad_connected(4) ? 4 : -1;
    } else if (pad_connected(4)) {
        cpad[0] = 4;
        cpad[1] = pad_connected(5) ? 5 : -1;
    } else {
        cpad = {-1, -1};
    }
}

void o_input::on_begin_step() {
    action.fill(0);
    act_start = 0;
    // The slots are looked up again each step, so a pad plugged in or removed during play is
    // noticed before any button is read.
    check_conn_pad();

    for (int p = 0; p < players; ++p) {
        int* a = &action[p * actions_per_player];
        if (const int s = cpad[p]; s >= 0) {
            // The stick, direction by direction: held beyond the threshold, and
            // pressed in the step it crossed it.
            const double v = pad_axis(s, axis_v), h = pad_axis(s, axis_h);
            const std::array<bool, 4> beyond{v <= -stick_threshold, v >= stick_threshold, h <= -stick_threshold,
                                             h >= stick_threshold};
            for (int dir = 0; dir < 4; ++dir) {
                // The flag remembers whether this direction was already beyond the threshold in
                // the last step read. Clearing it together with the action table would turn a held
                // stick into a new press every step.
                int& flag = stick[p][dir];
                if (beyond[dir]) {
                    if (!flag) {
                        flag = 1;
                        // Act alternates held and pressed entries for the directions, so direction
                        // 2 (left) writes a[5] for the press and a[4] for the hold.
                        a[2 * dir + 1] = 1;
                    }
                    a[2 * dir] = 1;
                } else {
                    flag = 0;
                }
            }
            for (int k = act_up; k <= act_right1; ++k) {
                // What the stick has set stays; the d-pad only adds to it. For k = 5 (act_left1)
                // the code is dpad_codes[2], and the odd index asks for a press instead of a hold.
                if (a[k]) continue;
                const int d = dpad_codes[k / 2];
                a[k] = k % 2 == 0 ? pad_held(s, d) : pad_pressed(s, d);
            }
            // The five buttons of a player lie in the order attack, jump, rush, weapon, change.
            // Jump fills two actions from one button, held and pressed.
            const int* b = &pad[p * pads_per_player];
            a[act_attack] = pad_held(s, b[0]);
            a[act_jump] = pad_held(s, b[1]);
            a[act_jump1] = pad_pressed(s, b[1]);
            a[act_rush] = pad_pressed(s, b[2]);
            a[act_weapon] = pad_pressed(s, b[3]);
            a[act_change] = pad_pressed(s, b[4]);
            // Both players share one start flag, so the second pad must not overwrite a press of
            // the first.
            if (!act_start) act_start = pad_pressed(s, pad_start);
        }

        // The keyboard fills in whatever the pad left unset.
        struct Source {
            Act act;
            Bind bind;
            bool pressed;
        };
        // clang-format off
        static constexpr Source keyboard[] = {
            {act_up, bind_up, false},         {act_up1, bind_up, true},
            {act_down, bind_down, false},     {act_down1, bind_down, true},
            {act_left, bind_left, false},     {act_left1, bind_left, true},
            {act_right, bind_right, false},   {act_right1, bind_right, true},
            {act_attack, bind_attack, false}, {act_jump, bind_jump, false},
            {act_jump1, bind_jump, true},     {act_rush, bind_rush, true},
            {act_weapon, bind_weapon, true},  {act_change, bind_change, true},
        };
        // clang-format on
        for (const Source& src : keyboard) {
            if (a[src.act]) continue;
            // For the second player's jump the index is 1 * 9 + 5 = 14, whose default code is 98,
            // the key labelled NUMPAD 2.
            const int code = key[p * keys_per_player + src.bind];
            a[src.act] = src.pressed ? key_pressed(code) : key_held(code);
        }
    }
    // Enter is fixed and not part of the bindings. It also has no label, so valid_key refuses it
    // and it cannot double as an action key.
    if (!act_start) act_start = key_pressed(enter_key);
}

// ---- the key file ----------------------------------------------------------

void o_input::load_cfg() {
    ini_open(cfg);
    // The default of the same index stands in for an entry the file lacks, so kstr, dkey and key
    // must keep the same order.
    for (size_t i = 0; i < key.size(); ++i) key[i] = code_from_real(ini_read_real("KEYS", kstr[i], dkey[i]));
    for (size_t i = 0; i < pad.size(); ++i) pad[i] = code_from_real(ini_read_real("PADS", pstr[i], dpad[i]));
    ini_close();
}

// Writes only the KEYS section; the buttons are saved separately by save_pad.
void o_input::save_key() {
    ini_open(cfg);
    for (size_t i = 0; i < key.size(); ++i) ini_write_real("KEYS", kstr[i], key[i]);
    ini_close();
}

// The defaults are written to the file at once, so the next load_cfg does not bring the old
// bindings back.
void o_input::reset_key() {
    key = dkey;
    save_key();
}

void o_input::save_pad() {
    ini_open(cfg);
    for (size_t i = 0; i < pad.size(); ++i) ini_write_real("PADS", pstr[i], pad[i]);
    ini_close();
}

void o_input::reset_pad() {
    pad = dpad;
    save_pad();
}

std::string o_input::pad2str(int code) { return label_of(pad_labels, code); }

std::string o_input::key2str(int code) {
    // The codes of the digits and capital letters equal their ASCII values, so the code itself is
    // the label: 87 gives "W".
    if (code >= 48 && code <= 57) return std::string(1, char(code));
    if (code >= 65 && code <= 90) return std::string(1, char(code));
    // Code 98 gives "NUMPAD 2".
    if (code >= 96 && code <= 105) return "NUMPAD " + std::to_string(code - 96);
    return label_of(key_labels, code);
}

// A key can be bound exactly when it has a label, so adding a row to key_labels also makes that
// key bindable. Code 0, which stands for no key, has none.
bool o_input::valid_key(int code) { return !key2str(code).empty(); }

int o_input::keyboard_key() {
    const InputDevices* d = devices();
    return d ? d->keyboard_key() : 0;
}

bool o_input::gamepad_button_check_pressed(int slot, int code) { return pad_pressed(slot, code); }

// ---- events ------------------------------------------------------------------

void o_input::on_create() {
    depth = -100;
    stick = {};
    cpad = {-1, -1};
    action.fill(0);
    act_start = 0;
    // Fills both binding arrays, which are all 0 until then; on_begin_step needs them for its
    // first table.
    load_cfg();
}

void o_input::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("key", key)("pad", pad)("action", action)("act_start", act_start)("cpad", cpad)("stick", stick);
}

TB_REGISTER_OBJECT(o_input)

}  // namespace tb
