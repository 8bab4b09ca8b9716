// The runner's input devices: the keyboard, by Windows virtual-key codes, and
// gamepads in numbered slots, by the game's button and axis codes.
//
// Events (or the injection calls) change the live state at any time;
// begin_step() latches it once per step, and every query reads the latched
// state, so all handlers of a step see the same input. A press is an edge:
// a key or button that went down since the previous begin_step(), never an
// auto-repeat. A code that names no key or button reads false (axes 0).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace tb {

// Gamepad codes as the game stores them in its key file.
namespace gp {
inline constexpr int face1 = 32769;       // A
inline constexpr int face2 = 32770;       // B
inline constexpr int face3 = 32771;       // X
inline constexpr int face4 = 32772;       // Y
inline constexpr int shoulderl = 32773;   // LB
inline constexpr int shoulderr = 32774;   // RB
inline constexpr int shoulderlb = 32775;  // LT, a button past trigger_threshold
inline constexpr int shoulderrb = 32776;  // RT
inline constexpr int select = 32777;
inline constexpr int start = 32778;
inline constexpr int stickl = 32779;  // left stick pressed in
inline constexpr int stickr = 32780;
inline constexpr int padu = 32781;
inline constexpr int padd = 32782;
inline constexpr int padl = 32783;
inline constexpr int padr = 32784;
inline constexpr int axislh = 32785;  // -1 left .. 1 right
inline constexpr int axislv = 32786;  // -1 up .. 1 down
inline constexpr int axisrh = 32787;
inline constexpr int axisrv = 32788;
inline constexpr int first_button = face1, last_button = padr;
inline constexpr double trigger_threshold = 0.5;
}  // namespace gp

class InputDevices {
public:
    static constexpr int key_count = 256;  // virtual-key codes 0..255
    static constexpr int slot_count = 8;   // pads fill the lowest free slot

    InputDevices();
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    // Latches the live state for this step (the runner calls it before Begin Step).
    void begin_step();

    bool keyboard_check(int vk) const;
    bool keyboard_check_pressed(int vk) const;
    // The most recently pressed key still held, 0 when none.
    int keyboard_key() const { return last_key_; }

    bool gamepad_is_connected(int slot) const;
    bool gamepad_button_check(int slot, int code) const;
    bool gamepad_button_check_pressed(int slot, int code) const;
    double gamepad_axis_value(int slot, int axis) const;

    // The real window's events: keys, focus, controllers coming and going.
    void handle_event(const SDL_Event& e);
    // Opens the controllers already present (their added events may have gone).
    void open_connected_pads();

    // Injection for the replay driver and tests; the same paths the events take.
    void set_key(int vk, bool down);
    void pad_connect(int slot, bool connected);
    void pad_button(int slot, int code, bool down);
    void pad_axis(int slot, int axis, double value);  // sticks -1..1, triggers (LT/RT codes) 0..1
    void release_all_keys();

    // Key names for scripts: "A".."Z", "0".."9", "F1".."F12", "NUMPAD0".., "ENTER",
    // "SHIFT", "LCTRL"... (case-insensitive) or a decimal code.
    static std::optional<int> key_from_name(std::string_view name);
    // The virtual-key code SDL's key maps to, 0 for none.
    static int vk_from_sdl(int scancode, int keycode);

private:
    // A key source is something that holds keys down: a physical scancode or
    // an injected virtual key. One source may hold two codes (left shift holds
    // 160 and the generic 16), and two sources may hold one code (both Enter keys).
    static constexpr int injected_source = 1024;
    void source_down(int source, int vk);
    void source_up(int source);

    struct Source {
        int source;
        std::array<int, 2> vks;
        uint64_t order;
    };
    std::vector<Source> down_sources_;
    std::array<uint8_t, key_count> live_count_{};
    std::array<bool, key_count> pending_press_{}, held_{}, pressed_{};
    uint64_t press_order_ = 0;
    int last_key_ = 0, pending_last_key_ = 0;

    static constexpr int button_count = gp::last_button - gp::first_button + 1;
    static constexpr int axis_count = 6;  // lh, lv, rh, rv, lt, rt
    struct Pad {
        bool connected = false;
        std::array<bool, button_count> live{}, pending_press{}, held{}, pressed{};
        std::array<double, axis_count> live_axis{}, axis{};
        _SDL_GameController* controller = nullptr;
        int32_t instance_id = -1;
    };
    void set_button(Pad& p, int index, bool down);
    Pad* pad_at(int slot);
    const Pad* connected_pad(int slot) const;
    std::array<Pad, slot_count> pads_;
};

}  // namespace tb
