/*
 * Turns SDL key and gamepad events, and input injected through set_key and the pad_ methods, into
 * a state that holds still for a whole step. Events change live counts and flags as they come in;
 * begin_step copies these into the held and pressed tables, and the check methods read those
 * copies. Keys are counted by the source that holds them, so two sources can hold one code.
 * Gamepads sit in a fixed row of slots, with or without an SDL controller behind them. Events must
 * be handled before begin_step to show in that step.
 */
#include "platform/input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/parse_number.h"

namespace tb {
namespace {

// Virtual-key codes that have a generic twin: the sided keys also hold it.
int generic_of(int vk) {
    // 0 means no twin, and source_down and source_up skip it. An ordinary key thus counts under
    // one code, left shift under both 160 and 16.
    switch (vk) {
    case 160:
    case 161: return 16;  // shift
    case 162:
    case 163: return 17;  // ctrl
    case 164:
    case 165: return 18;  // alt
    default: return 0;
    }
}

// The code a sided key reports as "the key pressed": shift reports the
// generic 16, ctrl and alt their sided codes.
int reported_of(int vk) { return vk == 160 || vk == 161 ? 16 : vk; }

// Maps a key position to a virtual-key code, 0 when there is none. The ranges rest on SDL
// numbering those keys in a row: F5 is 112 + 4 = 116. SDL puts 0 after 9, both in the digit row
// and on the keypad, so the two zeros are handled in the switch.
int vk_from_scancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_PAUSE: return 19;
    case SDL_SCANCODE_CAPSLOCK: return 20;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_PRINTSCREEN: return 44;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_LGUI: return 91;
    case SDL_SCANCODE_RGUI: return 92;
    case SDL_SCANCODE_APPLICATION: return 93;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 144;
    case SDL_SCANCODE_SCROLLLOCK: return 145;
    case SDL_SCANCODE_LSHIFT: return 160;
    case SDL_SCANCODE_RSHIFT: return 161;
    case SDL_SCANCODE_LCTRL: return 162;
    case SDL_SCANCODE_RCTRL: return 163;
    case SDL_SCANCODE_LALT: return 164;
    case SDL_SCANCODE_RALT: return 165;
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return 187;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return 189;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_LEFTBRACKET: return 219;
    case SDL_SCANCODE_BACKSLASH: return 220;
    case SDL_SCANCODE_RIGHTBRACKET: return 221;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    case SDL_SCANCODE_NONUSBACKSLASH: return 226;
    default: return 0;
    }
}

// Triggers are missing here because SDL reports them as axes; they arrive through axis_code_of.
// handle_event drops a 0.
int button_code_of(int b) {  // an int: SDL hands over a byte that may name no button
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return gp::face1;
    case SDL_CONTROLLER_BUTTON_B: return gp::face2;
    case SDL_CONTROLLER_BUTTON_X: return gp::face3;
    case SDL_CONTROLLER_BUTTON_Y: return gp::face4;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return gp::shoulderl;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return gp::shoulderr;
    case SDL_CONTROLLER_BUTTON_BACK: return gp::select;
    case SDL_CONTROLLER_BUTTON_START: return gp::start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return gp::stickl;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return gp::stickr;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return gp::padu;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return gp::padd;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return gp::padl;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return gp::padr;
    default: return 0;
    }
}

// The triggers get button codes, not axis codes, which is how pad_axis comes to treat them as
// buttons too.
int axis_code_of(int a) {
    switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return gp::axislh;
    case SDL_CONTROLLER_AXIS_LEFTY: return gp::axislv;
    case SDL_CONTROLLER_AXIS_RIGHTX: return gp::axisrh;
    case SDL_CONTROLLER_AXIS_RIGHTY: return gp::axisrv;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return gp::shoulderlb;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return gp::shoulderrb;
    default: return 0;
    }
}

// Index into a pad's axes: the four stick axes, then the two triggers.
int axis_index(int code) {
    // Counts on the four stick codes being consecutive, from axislh to axisrv. The order matters
    // to callers: pad_axis takes index 4 and up as a trigger, and gamepad_axis_value answers only
    // below 4.
    if (code >= gp::axislh && code <= gp::axisrv) return code - gp::axislh;
    if (code == gp::shoulderlb) return 4;
    if (code == gp::shoulderrb) return 5;
    return -1;
}

// The trigger codes must lie between first_button and last_button, since pad_axis uses the index
// of a trigger without checking for -1.
int button_index(int code) {
    return code >= gp::first_button && code <= gp::last_button ? code - gp::first_button : -1;
}

// Whether a code names a key of the keyboard as this runner sees it.
bool valid_vk(int vk) {
    // Built once, on the first call, by running every scancode through vk_from_scancode, so a key
    // added there is accepted here as well.
    static const auto keys = [] {
        std::array<bool, InputDevices::key_count> k{};
        for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) k[vk_from_scancode(SDL_Scancode(sc))] = true;
        // Scancodes without a code all marked entry 0, so it is cleared after the loop. No
        // scancode yields 16, 17 or 18, so the generic codes are added by hand.
        k[0] = false;
        k[16] = k[17] = k[18] = true;
        return k;
    }();
    // Also the bounds check for the key tables: callers index them with a code only after this has
    // said yes.
    return vk >= 0 && vk < InputDevices::key_count && keys[vk];
}

}  // namespace

InputDevices::InputDevices() = default;

InputDevices::~InputDevices() {
    // A connected slot may have no controller, as when pad_connect is called directly, so the
    // pointer decides what to close.
    for (Pad& p : pads_)
        if (p.controller) SDL_GameControllerClose(p.controller);
}

// ---- keyboard ------------------------------------------------------------

int InputDevices::vk_from_sdl(int scancode, int keycode) {
    // Letters follow the layout, as Windows' codes do; the rest is by position.
    if (keycode >= 'a' && keycode <= 'z') return 'A' + (keycode - 'a');
    // Without a Latin letter as keycode the position counts. On a layout where the key in the Q
    // position types 'a', the code is 65, while a layout with no Latin letters gets them by
    // position.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return vk_from_scancode(SDL_Scancode(scancode));
}

// A source is one thing that can hold a key down: a scancode, or injected_source plus a code for
// set_key. It appears in down_sources_ at most once, which keeps the counts level with the
// releases.
void InputDevices::source_down(int source, int vk) {
    if (!valid_vk(vk)) return;
    for (const Source& s : down_sources_)
        if (s.source == source) return;  // already down: a repeat or a lost release
    Source s{source, {vk, generic_of(vk)}, ++press_order_};
    for (int code : s.vks) {
        if (!code) continue;
        // A press is noted only when the count leaves 0. With left shift held, pressing right
        // shift takes code 16 from 1 to 2 and gives no new press of 16, but does give one of 161.
        if (live_count_[code]++ == 0) pending_press_[code] = true;
    }
    // The latest press wins within a step; begin_step uses this only if no key is down by then.
    pending_last_key_ = reported_of(vk);
    down_sources_.push_back(s);
}

// Looks up the source, not the key code, and undoes the codes stored at the press. A layout
// switched while the key is held therefore cannot leave a count behind. A release with no matching
// press is ignored.
void InputDevices::source_up(int source) {
    auto it =
        std::find_if(down_sources_.begin(), down_sources_.end(), [&](const Source& s) { return s.source == source; });
    if (it == down_sources_.end()) return;
    for (int code : it->vks)
        if (code) --live_count_[code];
    down_sources_.erase(it);
}

void InputDevices::set_key(int vk, bool down) {
    if (!valid_vk(vk)) return;
    // Injected keys have source numbers of their own, which must stay clear of the scancodes. An
    // injected and a real press of one key then count as two, and the key stays down until both
    // end.
    if (down) source_down(injected_source + vk, vk);
    else source_up(injected_source + vk);
}

void InputDevices::release_all_keys() {
    // The list and the counts must be emptied together: a release that still arrives finds no
    // source and cannot take a count below 0. Injected keys are let go as well. Presses already
    // noted remain and show in the next step.
    down_sources_.clear();
    live_count_.fill(0);
}

// Reads what begin_step latched, so an event handled since then does not change the answer.
bool InputDevices::keyboard_check(int vk) const { return valid_vk(vk) && held_[vk]; }
bool InputDevices::keyboard_check_pressed(int vk) const { return valid_vk(vk) && pressed_[vk]; }

// ---- gamepads ------------------------------------------------------------

InputDevices::Pad* InputDevices::pad_at(int slot) { return slot >= 0 && slot < slot_count ? &pads_[slot] : nullptr; }

// Null for a slot out of range as well as for an empty one, so the queries below answer false or 0
// for both.
const InputDevices::Pad* InputDevices::connected_pad(int slot) const {
    return slot >= 0 && slot < slot_count && pads_[slot].connected ? &pads_[slot] : nullptr;
}

// Resets the slot either way, even if it was connected already. The controller is closed first
// because the reset wipes the pointer to it. The latched state goes too, so held buttons end at
// once and not at the next begin_step.
void InputDevices::pad_connect(int slot, bool connected) {
    Pad* p = pad_at(slot);
    if (!p) return;
    if (p->controller) SDL_GameControllerClose(p->controller);
    *p = Pad{};  // a pad arrives, and leaves, with nothing pressed
    p->connected = connected;
}

// Notes a press only on the change from up to down. A release leaves the note standing, so a quick
// tap between two steps is still seen as pressed.
void InputDevices::set_button(Pad& p, int index, bool down) {
    if (down && !p.live[index]) p.pending_press[index] = true;
    p.live[index] = down;
}

void InputDevices::pad_button(int slot, int code, bool down) {
    Pad* p = pad_at(slot);
    int b = button_index(code);
    if (!p || !p->connected || b < 0) return;
    set_button(*p, b, down);
    // A trigger set as a button also moves its axis to one end, so the two live values agree.
    if (int a = axis_index(code); a >= 0) p->live_axis[a] = down ? 1.0 : 0.0;
}

void InputDevices::pad_axis(int slot, int axis, double value) {
    Pad* p = pad_at(slot);
    int a = axis_index(axis);
    if (!p || !p->connected || a < 0) return;
    bool trigger = a >= 4;
    // Triggers run from 0 to 1 and sticks from -1 to 1; a value that is not finite counts as 0.
    // SDL's lowest stick value, -32768, divided by 32767 falls just under -1 and is held at -1.
    double v = std::isfinite(value) ? std::clamp(value, trigger ? 0.0 : -1.0, 1.0) : 0.0;
    p->live_axis[a] = v;
    // Crossing the threshold gives one press. Further movement above it calls set_button with the
    // button already down, which notes nothing new.
    if (trigger) set_button(*p, button_index(axis), v >= gp::trigger_threshold);
}

bool InputDevices::gamepad_is_connected(int slot) const { return connected_pad(slot) != nullptr; }

bool InputDevices::gamepad_button_check(int slot, int code) const {
    const Pad* p = connected_pad(slot);
    int b = button_index(code);
    return p && b >= 0 && p->held[b];
}

bool InputDevices::gamepad_button_check_pressed(int slot, int code) const {
    const Pad* p = connected_pad(slot);
    int b = button_index(code);
    return p && b >= 0 && p->pressed[b];
}

double InputDevices::gamepad_axis_value(int slot, int axis) const {
    const Pad* p = connected_pad(slot);
    int a = axis_index(axis);
    // Only the stick axes are axes to the game; the triggers are buttons.
    return p && a >= 0 && a < 4 ? p->axis[a] : 0.0;
}

// ---- the step latch ----------------------------------------------------

void InputDevices::begin_step() {
    // Copies first and clears the pending presses afterwards, so each press shows in exactly one
    // step. A key tapped between two steps comes out pressed but not held.
    for (int vk = 0; vk < key_count; ++vk) {
        held_[vk] = live_count_[vk] > 0;
        pressed_[vk] = pending_press_[vk];
    }
    pending_press_.fill(false);

    // The most recent key still down is the last key. With A held and then B the result is 66, and
    // once B is let go it returns to 65.
    const Source* newest = nullptr;
    for (const Source& s : down_sources_)
        if (!newest || s.order > newest->order) newest = &s;
    // A tap that came and went within the step still counts as the key pressed.
    last_key_ = newest ? reported_of(newest->vks[0]) : pending_last_key_;
    // Cleared even when a held key was chosen, so an old tap cannot turn up in a later step.
    pending_last_key_ = 0;

    for (Pad& p : pads_) {
        p.held = p.live;
        p.pressed = p.pending_press;
        p.pending_press.fill(false);
        p.axis = p.live_axis;
    }
}

// ---- SDL ---------------------------------------------------------------

void InputDevices::open_connected_pads() {
    // Sends a made-up "added" event for each device, so pads present at the start take the same
    // path as those plugged in later. If SDL announces one again, handle_event finds it open and
    // ignores it.
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEADDED;
        e.cdevice.which = i;
        handle_event(e);
    }
}

void InputDevices::handle_event(const SDL_Event& e) {
    // The controller check matters because a pad connected without SDL has an instance_id that no
    // device gave it.
    auto pad_of_instance = [&](SDL_JoystickID id) -> Pad* {
        for (Pad& p : pads_)
            if (p.controller && p.instance_id == id) return &p;
        return nullptr;
    };
    switch (e.type) {
    case SDL_KEYDOWN:
        // The scancode is the source, so the release below finds the press by position whatever
        // the keycode has become.
        if (!e.key.repeat) source_down(e.key.keysym.scancode, vk_from_sdl(e.key.keysym.scancode, e.key.keysym.sym));
        break;
    case SDL_KEYUP: source_up(e.key.keysym.scancode); break;
    case SDL_WINDOWEVENT:
        // The releases of keys held while the window is away never arrive.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_all_keys();
        break;
    case SDL_CONTROLLERDEVICEADDED: {
        // In this event `which` is a device index; in the other controller events it is the
        // instance id. The index is turned into an id first, to tell whether the pad is already
        // open.
        if (!SDL_IsGameController(e.cdevice.which)) break;
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
        if (pad_of_instance(id)) break;  // already open
        // The lowest free slot is taken, so a pad that comes back may land in another slot than
        // before. When all are taken the pad is left unopened.
        auto free_slot = std::find_if(pads_.begin(), pads_.end(), [](const Pad& p) { return !p.connected; });
        if (free_slot == pads_.end()) break;
        SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
        if (!c) break;
        // Must come before the two lines below: pad_connect resets the slot and would close and
        // forget a controller stored earlier.
        pad_connect(int(free_slot - pads_.begin()), true);
        free_slot->controller = c;
        free_slot->instance_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
        // pad_connect closes the controller and frees the slot for the next pad.
        if (Pad* p = pad_of_instance(e.cdevice.which)) pad_connect(int(p - pads_.data()), false);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (Pad* p = pad_of_instance(e.cbutton.which))
            if (int code = button_code_of(e.cbutton.button))
                pad_button(int(p - pads_.data()), code, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (Pad* p = pad_of_instance(e.caxis.which))
            if (int code = axis_code_of(e.caxis.axis)) pad_axis(int(p - pads_.data()), code, e.caxis.value / 32767.0);
        break;
    default: break;
    }
}

// ---- names ---------------------------------------------------------------

std::optional<int> InputDevices::key_from_name(std::string_view name) {
    std::string n;
    // Upper-cases ASCII letters by hand, so names match in any case and the locale plays no part.
    for (char c : name) n += char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (n.empty()) return std::nullopt;
    // A single digit names the key with that digit, not a code: "8" gives 56, not 8 for backspace.
    if (n.size() == 1 && ((n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= '0' && n[0] <= '9'))) return n[0];
    auto number_after = [&](std::string_view prefix, int lo, int hi) -> std::optional<int> {
        if (!n.starts_with(prefix)) return std::nullopt;
        return parse_whole<int>(std::string_view(n).substr(prefix.size()), lo, hi);
    };
    // "NUMPAD7" gives 96 + 7 = 103.
    if (auto f = number_after("NUMPAD", 0, 9)) return 96 + *f;
    // "F5" gives 111 + 5 = 116. "F13" is out of range and matches nothing further down, so it
    // gives no key.
    if (auto f = number_after("F", 1, 12)) return 111 + *f;
    // A bare number is taken as the code itself, "65" for A. Only the range is checked, so the
    // result may be a code that valid_vk turns down.
    if (auto v = number_after("", 1, key_count - 1)) return v;
    // clang-format off
    static constexpr std::pair<std::string_view, int> names[] = {
        {"BACKSPACE", 8}, {"TAB", 9}, {"ENTER", 13}, {"RETURN", 13}, {"SHIFT", 16},
        {"CTRL", 17}, {"ALT", 18}, {"PAUSE", 19}, {"CAPSLOCK", 20}, {"ESCAPE", 27},
        {"ESC", 27}, {"SPACE", 32}, {"PAGEUP", 33}, {"PAGEDOWN", 34}, {"END", 35},
        {"HOME", 36}, {"LEFT", 37}, {"UP", 38}, {"RIGHT", 39}, {"DOWN", 40},
        {"INSERT", 45}, {"DELETE", 46}, {"MULTIPLY", 106}, {"ADD", 107},
        {"SUBTRACT", 109}, {"DECIMAL", 110}, {"DIVIDE", 111}, {"LSHIFT", 160},
        {"RSHIFT", 161}, {"LCTRL", 162}, {"RCTRL", 163}, {"LALT", 164}, {"RALT", 165},
        {"SEMICOLON", 186}, {"EQUALS", 187}, {"COMMA", 188}, {"MINUS", 189},
        {"PERIOD", 190}, {"SLASH", 191}, {"GRAVE", 192}, {"LBRACKET", 219},
        {"BACKSLASH", 220}, {"RBRACKET", 221}, {"APOSTROPHE", 222},
    };
    // clang-format on
    for (auto [label, vk] : names)
        if (n == label) return vk;
    return std::nullopt;
}

}  // namespace tb
