/*
 * Feeds key, focus and controller changes into InputDevices and checks what its queries then
 * report. Input arrives either as SDL events through handle_event or directly through set_key,
 * pad_connect, pad_button and pad_axis. It stays pending until begin_step latches it, so the tests
 * feed first, step next and query last; a query made before the step still sees the old state.
 * Press edges last for one step, while held state carries on until a release, a focus loss or a
 * disconnect. The two lookups, from SDL keys and from key names, are static and need no step.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <cmath>

#include "platform/input.h"

namespace tb {
namespace {

// Builds the smallest keyboard event these tests need. The event is zeroed first because SDL_Event
// is a union, so fields left unset here hold no stray values.
SDL_Event key_event(SDL_Scancode sc, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    // The key symbol comes from SDL's current keymap, so the letter tests rely on a layout where,
    // for example, the J position yields SDLK_j and so code 74.
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e.key.repeat = repeat;
    return e;
}

// The symbol wins over the position for letters: Q's scancode with SDLK_a gives 65. The scancode
// decides only when the symbol is no help, as with W and SDLK_UNKNOWN giving 87. Keys with no
// code, and scancodes outside SDL's range, give 0.
TEST(Keyboard, MapsSdlKeysToVirtualKeyCodes) {
    struct Case {
        // A plain int rather than SDL_Scancode, so that the table can hold out-of-range values
        // such as -5 and 100000.
        int sc;
        SDL_Keycode sym;
        int vk;
    };
    // clang-format off
    const Case cases[] = {
        {SDL_SCANCODE_A, SDLK_a, 65}, {SDL_SCANCODE_Z, SDLK_z, 90},
        {SDL_SCANCODE_Q, SDLK_a, 65},             // a layout that puts A where Q is
        {SDL_SCANCODE_W, SDLK_UNKNOWN, 87},       // a non-Latin layout: by position
        {SDL_SCANCODE_0, SDLK_0, 48}, {SDL_SCANCODE_1, SDLK_1, 49}, {SDL_SCANCODE_9, SDLK_9, 57},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, 13}, {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 13},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27}, {SDL_SCANCODE_SPACE, SDLK_SPACE, 32},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 8}, {SDL_SCANCODE_TAB, SDLK_TAB, 9},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, 37}, {SDL_SCANCODE_UP, SDLK_UP, 38},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 39}, {SDL_SCANCODE_DOWN, SDLK_DOWN, 40},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 33}, {SDL_SCANCODE_HOME, SDLK_HOME, 36},
        {SDL_SCANCODE_INSERT, SDLK_INSERT, 45}, {SDL_SCANCODE_DELETE, SDLK_DELETE, 46},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, 96}, {SDL_SCANCODE_KP_1, SDLK_KP_1, 97},
        {SDL_SCANCODE_KP_9, SDLK_KP_9, 105}, {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, 106},
        {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 107}, {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 109},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 110}, {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, 111},
        {SDL_SCANCODE_F1, SDLK_F1, 112}, {SDL_SCANCODE_F4, SDLK_F4, 115}, {SDL_SCANCODE_F12, SDLK_F12, 123},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 160}, {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 161},
        {SDL_SCANCODE_LCTRL, SDLK_LCTRL, 162}, {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 163},
        {SDL_SCANCODE_LALT, SDLK_LALT, 164}, {SDL_SCANCODE_RALT, SDLK_RALT, 165},
        {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 186}, {SDL_SCANCODE_EQUALS, SDLK_EQUALS, 187},
        {SDL_SCANCODE_COMMA, SDLK_COMMA, 188}, {SDL_SCANCODE_MINUS, SDLK_MINUS, 189},
        {SDL_SCANCODE_PERIOD, SDLK_PERIOD, 190}, {SDL_SCANCODE_SLASH, SDLK_SLASH, 191},
        {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 192}, {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, 219},
        {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, 220}, {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, 221},
        {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 222},
        {SDL_SCANCODE_MUTE, SDLK_MUTE, 0}, {-5, 0, 0}, {100000, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(InputDevices::vk_from_sdl(c.sc, c.sym), c.vk) << "scancode " << c.sc;
}

TEST(Keyboard, PressIsAnEdgeOncePerStepNeverARepeat) {
    InputDevices in;
    in.handle_event(key_event(SDL_SCANCODE_J, true));
    EXPECT_FALSE(in.keyboard_check(74));  // nothing before the step latches it
    in.begin_step();
    EXPECT_TRUE(in.keyboard_check(74));
    EXPECT_TRUE(in.keyboard_check_pressed(74));
    EXPECT_EQ(in.keyboard_key(), 74);

    // Neither of these may count as a press, since J has not gone up since the last step. The key
    // stays held, but its edge from the first step is gone.
    in.handle_event(key_event(SDL_SCANCODE_J, true, true));  // auto-repeat
    in.handle_event(key_event(SDL_SCANCODE_J, true));        // a down without an up
    in.begin_step();
    EXPECT_TRUE(in.keyboard_check(74));
    EXPECT_FALSE(in.keyboard_check_pressed(74));

    in.handle_event(key_event(SDL_SCANCODE_J, false));
    in.begin_step();
    EXPECT_FALSE(in.keyboard_check(74));
    EXPECT_EQ(in.keyboard_key(), 0);

    // A tap inside one step is a press, though the key is no longer held.
    in.handle_event(key_event(SDL_SCANCODE_K, true));
    // Down and up both arrive before the step, so the final state alone would lose the tap. The
    // press has to be remembered apart from the held state, and keyboard_key reports 75 for this
    // one step too.
    in.handle_event(key_event(SDL_SCANCODE_K, false));
    in.begin_step();
    EXPECT_TRUE(in.keyboard_check_pressed(75));
    EXPECT_FALSE(in.keyboard_check(75));
    EXPECT_EQ(in.keyboard_key(), 75);
    // A step with no new events is enough to clear the edge and the last key.
    in.begin_step();
    EXPECT_FALSE(in.keyboard_check_pressed(75));
    EXPECT_EQ(in.keyboard_key(), 0);
}

TEST(Keyboard, SidedKeysAlsoHoldTheGenericCode) {
    InputDevices in;
    in.handle_event(key_event(SDL_SCANCODE_LSHIFT, true));
    in.begin_step();
    EXPECT_TRUE(in.keyboard_check(16));
    EXPECT_TRUE(in.keyboard_check(160));
    EXPECT_FALSE(in.keyboard_check(161));
    EXPECT_TRUE(in.keyboard_check_pressed(16));
    EXPECT_EQ(in.keyboard_key(), 16);  // shift reports the generic code, as a binding stores it

    // The right shift goes down before the left one goes up, so code 16 has a holder throughout.
    // The new press therefore gives an edge on 161 but none on 16.
    in.handle_event(key_event(SDL_SCANCODE_RSHIFT, true));
    in.handle_event(key_event(SDL_SCANCODE_LSHIFT, false));
    in.begin_step();
    EXPECT_TRUE(in.keyboard_check(16));           // the other shift still holds it
    EXPECT_FALSE(in.keyboard_check_pressed(16));  // and it never went up
    EXPECT_TRUE(in.keyboard_check_pressed(161));

    in.handle_event(key_event(SDL_SCANCODE_RCTRL, true));
    in.begin_step();
    // Unlike shift, control reports its sided code here, 163 rather than 17, although 17 still
    // reads as held. Being the newest key, it also takes over from the right shift that is still
    // down.
    EXPECT_EQ(in.keyboard_key(), 163);
    EXPECT_TRUE(in.keyboard_check(17));

    // Both Enter keys are one code: releasing one leaves it held.
    in.handle_event(key_event(SDL_SCANCODE_RETURN, true));
    in.handle_event(key_event(SDL_SCANCODE_KP_ENTER, true));
    in.handle_event(key_event(SDL_SCANCODE_RETURN, false));
    in.begin_step();
    EXPECT_TRUE(in.keyboard_check(13));
}

TEST(Keyboard, LastKeyIsTheNewestStillHeld) {
    InputDevices in;
    // set_key takes the key code itself, without an SDL event. Letter codes equal their uppercase
    // ASCII values, so 'A' is 65.
    in.set_key('A', true);
    in.begin_step();
    in.set_key('B', true);
    in.begin_step();
    EXPECT_EQ(in.keyboard_key(), 'B');
    // Releasing the newest key falls back to the older one still down, so the order of presses
    // must outlive the step in which they happened.
    in.set_key('B', false);
    in.begin_step();
    EXPECT_EQ(in.keyboard_key(), 'A');
}

TEST(Keyboard, CodesNamingNoKeyReadFalse) {
    InputDevices in;
    // The same codes are used to write and to read, so both directions must check the range before
    // indexing. 256 is the first value past the largest code accepted by name, and INT_MIN and
    // INT_MAX catch arithmetic that would overflow.
    for (int vk : {-1, 0, 1, 256, 1000, 32769, INT_MIN, INT_MAX}) in.set_key(vk, true);
    in.begin_step();
    for (int vk : {-1, 0, 1, 256, 1000, 32769, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(in.keyboard_check(vk)) << vk;
        EXPECT_FALSE(in.keyboard_check_pressed(vk)) << vk;
    }
    // Ignored codes must not become the last key either.
    EXPECT_EQ(in.keyboard_key(), 0);
}

TEST(Keyboard, FocusLossReleasesEveryKey) {
    InputDevices in;
    in.handle_event(key_event(SDL_SCANCODE_D, true));
    // One key comes from an SDL event and one from set_key, so the focus loss has to release both
    // kinds.
    in.set_key(13, true);
    in.begin_step();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    in.handle_event(focus);
    in.begin_step();
    EXPECT_FALSE(in.keyboard_check('D'));
    EXPECT_FALSE(in.keyboard_check(13));
    // The release that arrives late changes nothing; the next press is a new edge.
    in.handle_event(key_event(SDL_SCANCODE_D, false));
    // If the late release were counted against a key that is already up, this press could be
    // cancelled out and its edge lost.
    in.handle_event(key_event(SDL_SCANCODE_D, true));
    in.begin_step();
    EXPECT_TRUE(in.keyboard_check_pressed('D'));
}

// Names match in either case. A single character is the key itself, so "9" is 57 and "F" is 70,
// while longer decimal numbers are codes, so "87" is 87. Numbers stop at 255, and hex, signs and
// unfinished or overlong names give nullopt.
TEST(Keyboard, KeyNames) {
    struct Case {
        const char* name;
        std::optional<int> vk;
    };
    // clang-format off
    const Case cases[] = {
        {"A", 65}, {"z", 90}, {"0", 48}, {"9", 57}, {"ENTER", 13}, {"escape", 27}, {"SPACE", 32},
        {"UP", 38}, {"DOWN", 40}, {"LEFT", 37}, {"RIGHT", 39}, {"F1", 112}, {"F12", 123},
        {"NUMPAD0", 96}, {"NUMPAD9", 105}, {"SHIFT", 16}, {"LCTRL", 162}, {"RCTRL", 163},
        {"LALT", 164}, {"RALT", 165}, {"LSHIFT", 160}, {"87", 87}, {"255", 255},
        {"", std::nullopt}, {"F13", std::nullopt}, {"F", 70}, {"NUMPAD10", std::nullopt},
        {"256", std::nullopt}, {"0x41", std::nullopt}, {"-1", std::nullopt}, {"AB", std::nullopt},
        {"NUMPAD", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(InputDevices::key_from_name(c.name), c.vk) << c.name;
}

TEST(Gamepad, SlotsButtonsAndEdges) {
    InputDevices in;
    in.pad_connect(0, true);
    in.pad_connect(4, true);
    in.begin_step();
    for (int slot : {0, 4}) EXPECT_TRUE(in.gamepad_is_connected(slot));
    for (int slot : {1, 5, -1, InputDevices::slot_count, INT_MAX}) EXPECT_FALSE(in.gamepad_is_connected(slot));

    in.pad_button(0, gp::face1, true);
    in.pad_button(4, gp::start, true);
    // Slot 1 has no controller, so this press is dropped instead of being kept for a later
    // connection.
    in.pad_button(1, gp::face1, true);  // nothing there
    in.begin_step();
    EXPECT_TRUE(in.gamepad_button_check(0, gp::face1));
    EXPECT_TRUE(in.gamepad_button_check_pressed(0, gp::face1));
    EXPECT_FALSE(in.gamepad_button_check(4, gp::face1));
    EXPECT_TRUE(in.gamepad_button_check_pressed(4, gp::start));
    EXPECT_FALSE(in.gamepad_button_check(1, gp::face1));
    in.pad_button(0, gp::face1, true);  // still down: no new edge
    in.begin_step();
    EXPECT_TRUE(in.gamepad_button_check(0, gp::face1));
    EXPECT_FALSE(in.gamepad_button_check_pressed(0, gp::face1));

    // face1 is still held in slot 0 here, so a code wrongly folded onto a real button could show
    // up as true.
    for (int code : {0, 32768, 32785, 40000, -32769}) EXPECT_FALSE(in.gamepad_button_check(0, code)) << code;

    // Pulled out while held: nothing held, and it comes back with nothing held.
    in.pad_connect(0, false);
    // Disconnecting drops the held button without a release event, so reconnecting finds no
    // leftover hold and no edge.
    in.begin_step();
    EXPECT_FALSE(in.gamepad_button_check(0, gp::face1));
    in.pad_connect(0, true);
    in.begin_step();
    EXPECT_FALSE(in.gamepad_button_check(0, gp::face1));
    EXPECT_FALSE(in.gamepad_button_check_pressed(0, gp::face1));
}

TEST(Gamepad, AxesAndTriggerThreshold) {
    InputDevices in;
    in.pad_connect(0, true);
    struct Case {
        double value;
        bool held;
    };
    // The cases run in order on one trigger, so each starts from the last one's state. The
    // threshold includes 0.5 itself: 0.49 is up and 0.5 is held. Falling from 1.0 to 0.2 releases,
    // NaN counts as not held, and 7, though out of range, counts as held.
    for (Case c : {Case{0.49, false}, Case{0.5, true}, Case{1.0, true}, Case{0.2, false}, Case{std::nan(""), false},
                   Case{7, true}}) {
        in.pad_axis(0, gp::shoulderrb, c.value);
        in.begin_step();
        EXPECT_EQ(in.gamepad_button_check(0, gp::shoulderrb), c.held) << c.value;
    }
    // The last case left the trigger held. Dropping to 0 and rising to 0.6 within one step must
    // still give a press edge, just as a quick second tap of a key would.
    in.pad_axis(0, gp::shoulderrb, 0);
    in.pad_axis(0, gp::shoulderrb, 0.6);
    in.begin_step();
    EXPECT_TRUE(in.gamepad_button_check_pressed(0, gp::shoulderrb));
    in.pad_button(0, gp::shoulderlb, true);  // a trigger pressed as a button
    in.begin_step();
    EXPECT_TRUE(in.gamepad_button_check(0, gp::shoulderlb));

    in.pad_axis(0, gp::axislv, -0.5);
    // Out-of-range values are clamped, so -3 reads as -1.0, and NaN on the next line reads as 0.0.
    in.pad_axis(0, gp::axislh, -3);
    in.pad_axis(0, gp::axisrh, std::nan(""));
    EXPECT_EQ(in.gamepad_axis_value(0, gp::axislv), 0.0);  // not before the step
    in.begin_step();
    EXPECT_EQ(in.gamepad_axis_value(0, gp::axislv), -0.5);
    EXPECT_EQ(in.gamepad_axis_value(0, gp::axislh), -1.0);
    EXPECT_EQ(in.gamepad_axis_value(0, gp::axisrh), 0.0);
    EXPECT_EQ(in.gamepad_axis_value(0, gp::shoulderlb), 0.0);  // a trigger is no axis
    EXPECT_EQ(in.gamepad_axis_value(0, 0), 0.0);
    // Slot 3 was never connected, so its axes read as centred.
    EXPECT_EQ(in.gamepad_axis_value(3, gp::axislv), 0.0);
}

// A virtual controller takes SDL's own path: added, buttons, axes, removed.
TEST(Gamepad, HotPlugThroughSdlEvents) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    // Plays one frame of a main loop. The update turns changes on the virtual device into queued
    // events, the loop hands them over, and the step latches them. Skipping any of the three would
    // leave the queries on old state.
    auto pump = [](InputDevices& in) {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) in.handle_event(e);
        in.begin_step();
    };
    {
        // The inner block ends the life of the devices before SDL_QuitSubSystem, so their cleanup
        // runs while the controller subsystem is still up.
        InputDevices in;
        in.pad_connect(0, true);  // slot 0 taken: the real pad goes to the next free one
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pump(in);
        ASSERT_TRUE(in.gamepad_is_connected(1));
        in.open_connected_pads();  // already open: no second slot
        in.begin_step();
        EXPECT_FALSE(in.gamepad_is_connected(2));

        // SDL finds a joystick by instance id only once it is opened, so a non-null result relies
        // on the added event having opened it. The pointer is borrowed and is not closed here.
        SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(joy, nullptr);
        SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_X, 1);
        SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
        // The full negative SDL range must come out as exactly -1.0, and the full trigger value on
        // the next line lies above the 0.5 threshold, so it reads as a held button.
        SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, -32768);
        SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
        pump(in);
        EXPECT_TRUE(in.gamepad_button_check_pressed(1, gp::face3));
        EXPECT_TRUE(in.gamepad_button_check(1, gp::padl));
        EXPECT_TRUE(in.gamepad_button_check(1, gp::shoulderlb));
        EXPECT_EQ(in.gamepad_axis_value(1, gp::axislv), -1.0);
        EXPECT_FALSE(in.gamepad_button_check(0, gp::face3));

        SDL_JoystickDetachVirtual(index);
        pump(in);
        EXPECT_FALSE(in.gamepad_is_connected(1));
        EXPECT_FALSE(in.gamepad_button_check(1, gp::face3));
        // Slot 0 was connected by hand and has no SDL device behind it, so the removal must match
        // the device and leave this slot alone.
        EXPECT_TRUE(in.gamepad_is_connected(0));
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace tb
