/*
 * Drives the o_input controller through simulated keyboard and pad devices and through the key
 * file that holds its bindings. A test builds an InputWorld, writes the key file first if it needs
 * one, and calls make(), by whose return the bindings are loaded. It then sets device states on
 * iw.input and runs steps. The per-player queries answer from the last step, so a device change
 * shows only after the next one. Later tests edit or reset the bindings, save them and read them
 * back in a second world.
 */
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include "controllers/o_input.h"
#include "controllers_fixture.h"

using namespace tb;
using tb::test::ControllerWorld;

namespace {

constexpr int axis_h = 32785, axis_v = 32786;
// These two lie past 32777, the last code in pad_list, and pad2str has no label for them.
constexpr int pad_start = 32778, dpad_up = 32781;
constexpr int btn_a = 32769, btn_x = 32771;

// Registration is done in the constructor but the world starts only in make(). That gap is where a
// test can write cfg.file() and still have the new controller load it.
struct InputWorld : ControllerWorld {
    int o_input_obj;
    InputWorld() {
        o_input_obj = registered("o_input", -1, true);
        f.room(0, "r_logo");
    }
    // The reference points into the world, so use it only while this InputWorld lives. The cast
    // relies on o_input_obj being the index registered for o_input.
    o_input& make() {
        World& w = start();
        w.start(0);
        return *static_cast<o_input*>(w.create(o_input_obj, 0, 0));
    }
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened comes back as an
// empty string, not as an error.
std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
// The stream is a temporary, so it is flushed and closed at the end of the statement and the text
// is on disk before make() runs. An existing file is replaced.
void write_file(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

}  // namespace

TEST(Input, AccessorFindsTheOneInstance) {
    InputWorld iw;
    EXPECT_EQ(input_ctrl(), nullptr);  // no world yet
    o_input& in = iw.make();
    EXPECT_EQ(input_ctrl(), &in);
    EXPECT_EQ(in.depth, -100);
}

TEST(Input, KeyboardAloneDrivesBothPlayersAndEnterIsStart) {
    InputWorld iw;
    o_input& in = iw.make();
    iw.input.set_key(87, true);  // W: first player's up
    iw.input.set_key(37, true);  // left arrow: second player's left
    iw.input.set_key(13, true);  // Enter
    iw.steps(1);
    // -1 in cpad means that the player has no pad, so the results below come from the keyboard
    // alone.
    EXPECT_EQ(in.cpad, (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(in.up(0), 1);
    EXPECT_EQ(in.up1(0), 1);
    EXPECT_EQ(in.left(1), 1);
    EXPECT_EQ(in.left1(1), 1);
    EXPECT_EQ(in.right(1) - in.left(1), -1);
    // start() has no held form: it gives 1 in the step of the press and 0 in the next, though
    // Enter is still down.
    EXPECT_EQ(in.start(), 1);
    iw.steps(1);  // still held: no new press
    EXPECT_EQ(in.up(0), 1);
    EXPECT_EQ(in.up1(0), 0);
    EXPECT_EQ(in.start(), 0);
    iw.input.set_key(87, false);
    iw.steps(1);
    EXPECT_EQ(in.up(0), 0);
}

TEST(Input, PlayerNumbersOutsideTheTableReadNothing) {
    InputWorld iw;
    o_input& in = iw.make();
    // W is held so that a bad player number clamped to the first player would read 1 in up()
    // instead of 0.
    iw.input.set_key(87, true);
    iw.steps(1);
    for (int p : {-1, 2, 1000}) {
        EXPECT_EQ(in.up(p), 0);
        EXPECT_EQ(in.change(p), 0);
    }
}

// In these cases the first player takes slot 0, or slot 4 if 0 is empty. The second takes 1, else
// 4, beside slot 0, and 5 beside slot 4. With neither 0 nor 4 connected nobody gets a pad, so {1,
// 5} gives -1, -1.
TEST(Input, PadSlots) {
    struct Case {
        std::vector<int> connected;
        int p0, p1;
    };
    // clang-format off
    const Case cases[] = {
        {{0, 1}, 0, 1},  {{0, 4}, 0, 4},  {{0, 1, 4}, 0, 1}, {{0}, 0, -1},   {{4, 5}, 4, 5},
        {{4}, 4, -1},    {{1}, -1, -1},   {{5}, -1, -1},     {{1, 5}, -1, -1}, {{}, -1, -1},
        {{0, 5}, 0, -1}, {{2, 3}, -1, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A new world for each case, so that no connection carries over from the one before.
        InputWorld iw;
        o_input& in = iw.make();
        for (int s : c.connected) iw.input.pad_connect(s, true);
        iw.steps(1);
        std::string shown;
        for (int s : c.connected) shown += std::to_string(s) + " ";
        EXPECT_EQ(in.cpad, (std::array<int, 2>{c.p0, c.p1})) << "connected: " << shown;
    }
}

TEST(Input, StickThresholdsGiveHeldAndPressedForms) {
    InputWorld iw;
    o_input& in = iw.make();
    iw.input.pad_connect(0, true);
    struct Step {
        double v;  // vertical axis
        int up, up1, down, down1;
    };
    // clang-format off
    const Step script[] = {
        {-0.5, 1, 1, 0, 0},    // exactly on the threshold counts
        {-0.9, 1, 0, 0, 0},    // held on: no new press
        {-0.5, 1, 0, 0, 0},
        {-0.4, 0, 0, 0, 0},    // back inside clears the flag
        {-0.6, 1, 1, 0, 0},    // and the next push presses again
        {1.0, 0, 0, 1, 1},     // flicked from full up to full down
        {0.49, 0, 0, 0, 0},
        {0.5, 0, 0, 1, 1},
    };
    // clang-format on
    int n = 0;
    // The rows share one world and their order matters, as each starts from the flags left by the
    // last. The first -0.5 is a press (up1 is 1), but the third row's -0.5 follows -0.9 and is
    // only held (up1 is 0).
    for (const Step& s : script) {
        iw.input.pad_axis(0, axis_v, s.v);
        iw.steps(1);
        SCOPED_TRACE("step " + std::to_string(n++) + " axis " + std::to_string(s.v));
        EXPECT_EQ(in.up(0), s.up);
        EXPECT_EQ(in.up1(0), s.up1);
        EXPECT_EQ(in.down(0), s.down);
        EXPECT_EQ(in.down1(0), s.down1);
        // The flag is what tells a new press from a held stick: entry 0 stands for up and entry 1
        // for down.
        EXPECT_EQ(in.stick[0][0], s.up);
        EXPECT_EQ(in.stick[0][1], s.down);
    }
    // Horizontal axis fills left and right the same way.
    iw.input.pad_axis(0, axis_v, 0);
    iw.input.pad_axis(0, axis_h, -0.5);
    iw.steps(1);
    EXPECT_EQ(in.left(0), 1);
    EXPECT_EQ(in.left1(0), 1);
    EXPECT_EQ(in.right(0) - in.left(0), -1);
    // Both players share one flat table, with the second player's entries starting at 14. The
    // first player's stick must not spill into them.
    EXPECT_EQ(in.action[14 + 4], 0);  // the second player has no pad
}

TEST(Input, DpadPressesWhileTheStickIsHeld) {
    InputWorld iw;
    o_input& in = iw.make();
    iw.input.pad_connect(0, true);
    iw.input.pad_axis(0, axis_v, -1);
    // The first step uses up the stick's own press and the second shows it gone, so the later up1
    // can only come from the d-pad.
    iw.steps(2);
    EXPECT_EQ(in.up1(0), 0);
    iw.input.pad_button(0, dpad_up, true);
    iw.steps(1);
    EXPECT_EQ(in.up(0), 1);
    EXPECT_EQ(in.up1(0), 1);  // from the d-pad
}

TEST(Input, StickFlagsBelongToThePlayerNotThePad) {
    InputWorld iw;
    o_input& in = iw.make();
    iw.input.pad_connect(0, true);
    iw.input.pad_axis(0, axis_v, -1);
    iw.steps(1);
    ASSERT_EQ(in.up1(0), 1);
    // Pulled out with the stick pushed: the flag stays set.
    iw.input.pad_connect(0, false);
    iw.steps(1);
    EXPECT_EQ(in.cpad[0], -1);
    // The flag remembers the last push, while up() needs a pad that is connected now, so the two
    // differ here.
    EXPECT_EQ(in.stick[0][0], 1);
    EXPECT_EQ(in.up(0), 0);
    // Another pad, in slot 4, already pushed up: no press until it has come back.
    iw.input.pad_connect(4, true);
    iw.input.pad_axis(4, axis_v, -1);
    iw.steps(1);
    EXPECT_EQ(in.cpad[0], 4);
    EXPECT_EQ(in.up(0), 1);
    // The flag left from slot 0 still counts as held, so the new pad's push gives up but no up1.
    // Centring the stick for one step clears it, and the push after that is a press.
    EXPECT_EQ(in.up1(0), 0);
    iw.input.pad_axis(4, axis_v, 0);
    iw.steps(1);
    iw.input.pad_axis(4, axis_v, -1);
    iw.steps(1);
    EXPECT_EQ(in.up1(0), 1);
}

TEST(Input, BoundButtonsAndEveryStartSource) {
    InputWorld iw;
    o_input& in = iw.make();
    iw.input.pad_connect(0, true);
    iw.input.pad_connect(1, true);
    iw.input.pad_button(1, btn_x, true);  // second player's attack
    iw.input.pad_button(0, btn_a, true);  // first player's jump
    iw.steps(1);
    EXPECT_EQ(in.attack(1), 1);
    // Both players use the same button bindings, but each reads only their own pad.
    EXPECT_EQ(in.attack(0), 0);
    EXPECT_EQ(in.jump(0), 1);
    EXPECT_EQ(in.jump1(0), 1);
    EXPECT_EQ(in.start(), 0);
    iw.steps(1);
    EXPECT_EQ(in.jump(0), 1);
    EXPECT_EQ(in.jump1(0), 0);

    // Enter, the first pad's Start and the second pad's Start all give the one Start.
    iw.input.pad_button(0, pad_start, true);
    iw.steps(1);
    EXPECT_EQ(in.start(), 1);
    iw.input.pad_button(1, pad_start, true);
    // One Start goes down in the same step as the other comes up, and the new press still counts.
    iw.input.pad_button(0, pad_start, false);
    iw.steps(1);
    EXPECT_EQ(in.start(), 1);
    // The second pad's Start is still held here, so this press comes from Enter alone. With one
    // held state shared by all sources the result would be 0.
    iw.input.set_key(13, true);
    iw.steps(1);
    EXPECT_EQ(in.start(), 1);
    iw.steps(1);
    EXPECT_EQ(in.start(), 0);
}

// A connected but idle pad does not shut out the keyboard: the first player's keys still fill in
// the actions.
TEST(Input, KeyboardFillsWhatThePadLeftUnset) {
    InputWorld iw;
    o_input& in = iw.make();
    iw.input.pad_connect(0, true);
    iw.input.set_key(74, true);  // J: attack
    iw.input.set_key(79, true);  // O: change
    iw.steps(1);
    EXPECT_EQ(in.attack(0), 1);
    EXPECT_EQ(in.change(0), 1);
}

// ---- the key file -----------------------------------------------------------------

TEST(KeyFile, FirstRunGivesTheDefaultsAndWritesNothing) {
    InputWorld iw;
    o_input& in = iw.make();
    EXPECT_EQ(in.key, o_input::dkey);
    EXPECT_EQ(in.pad, o_input::dpad);
    // Loading does not create the file; in these tests it is written by the save and reset calls.
    EXPECT_FALSE(std::filesystem::exists(iw.cfg.file()));
}

TEST(KeyFile, StoredValuesAreTruncatedTowardZero) {
    InputWorld iw;
    write_file(iw.cfg.file(), "[KEYS]\nUP=75.9\nDOWN=-3.5\nLEFT=65.000000\n[PADS]\nJUMP2=32770.7\n");
    o_input& in = iw.make();
    EXPECT_EQ(in.key[0], 75);
    // -3.5 becomes -3, where rounding down would give -4.
    EXPECT_EQ(in.key[1], -3);
    EXPECT_EQ(in.key[2], 65);
    EXPECT_EQ(in.key[3], 68);  // missing entry: default
    EXPECT_EQ(in.pad[6], 32770);
    EXPECT_EQ(in.pad[0], 32771);
}

TEST(KeyFile, OnlyKeysSectionThenSavesOfEachSection) {
    InputWorld iw;
    std::string keys = "[KEYS]\n";
    // Each entry gets its own value, 48, 49 and so on in kstr order, so two entries swapped in
    // loading would show up.
    for (size_t i = 0; i < o_input::kstr.size(); ++i)
        keys += std::string(o_input::kstr[i]) + "=" + std::to_string(48 + i) + ".000000\n";
    write_file(iw.cfg.file(), keys);
    o_input& in = iw.make();
    for (size_t i = 0; i < in.key.size(); ++i) EXPECT_EQ(in.key[i], int(48 + i));
    EXPECT_EQ(in.pad, o_input::dpad);

    in.save_key();
    // Saving one section must not add the other, or default pad codes would be fixed in the file
    // without having been chosen.
    EXPECT_EQ(read_file(iw.cfg.file()).find("[PADS]"), std::string::npos);
    in.pad[1] = 32770;
    in.save_pad();
    const std::string text = read_file(iw.cfg.file());
    EXPECT_NE(text.find("[PADS]"), std::string::npos);
    EXPECT_NE(text.find("JUMP=32770.000000"), std::string::npos);
    EXPECT_NE(text.find("UP=48.000000"), std::string::npos);  // the keys kept

    // Read back by a new run.
    InputWorld again;
    // copy_file throws if the target exists, so copy before the second world saves anything, and
    // before make(), which loads the file.
    std::filesystem::copy_file(iw.cfg.file(), again.cfg.file());
    o_input& in2 = again.make();
    EXPECT_EQ(in2.key, in.key);
    EXPECT_EQ(in2.pad, in.pad);
}

TEST(KeyFile, ResetKeyWritesTheDefaultsAndLeavesPadsAlone) {
    InputWorld iw;
    write_file(iw.cfg.file(), "[PADS]\nATTACK=32775.000000\n[KEYS]\nUP=1\n");
    o_input& in = iw.make();
    // Changed in memory only. The reset has to undo this as well as the UP=1 that came from the
    // file.
    in.key[5] = 90;
    in.reset_key();
    EXPECT_EQ(in.key, o_input::dkey);
    const std::string text = read_file(iw.cfg.file());
    for (size_t i = 0; i < o_input::kstr.size(); ++i) {
        const std::string line = std::string(o_input::kstr[i]) + "=" + std::to_string(o_input::dkey[i]) + ".000000\n";
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    // Both sections can have an ATTACK entry, so the header is part of the text searched for.
    EXPECT_NE(text.find("[PADS]\nATTACK=32775.000000\n"), std::string::npos);
    EXPECT_EQ(in.pad[0], 32775);

    in.pad[0] = 1;
    in.reset_pad();
    EXPECT_EQ(in.pad, o_input::dpad);
    EXPECT_NE(read_file(iw.cfg.file()).find("ATTACK=32771.000000"), std::string::npos);
}

TEST(KeyFile, HostileFileLoadsHarmlesslyAndSavesBackCleanly) {
    InputWorld iw;
    // The space after \xfe ends the hex escape. A letter from a to f or a digit put there would be
    // read as part of it.
    write_file(iw.cfg.file(),
               "garbage without a section\n"
               "\x01\x02\xff\xfe binary junk\n"
               "[KEYS]\n"
               "UP=nan\n"
               "DOWN=1e300\n"
               "LEFT=-1e300\n"
               "RIGHT=inf\n"
               "ATTACK=\n"
               "JUMP=75abc\n"
               "RUSH=76\n"
               "RUSH=12\n"  // a duplicate: the first counts
               "WEAPON=99999999999\n"
               "CHANGE=-2147483649\n"
               "=no name\n"
               "[KEYS\n"
               "UP2 = 38\n"
               "[PADS]\n"
               "ATTACK=-32771\n"
               "JUMP=4294967296\n"
               "RUSH=32770\n");
    o_input& in = iw.make();

    // Whatever the file holds, every code is a plain int and asking the devices
    // about it is safe.
    EXPECT_EQ(in.key[2], 0);  // beyond any int: no key
    EXPECT_EQ(in.key[1], 0);
    EXPECT_EQ(in.key[7], 0);
    // -2147483649 is one below the lowest int. Wrapping would give 2147483647, but a value out of
    // range becomes 0.
    EXPECT_EQ(in.key[8], 0);
    EXPECT_EQ(in.key[6], 76);
    // The unclosed "[KEYS" line before this entry does not end the section, and the spaces around
    // the equals sign are dropped.
    EXPECT_EQ(in.key[9], 38);
    // This one fits in an int, so it is kept as it stands even though no button has that code.
    EXPECT_EQ(in.pad[0], -32771);
    EXPECT_EQ(in.pad[1], 0);
    EXPECT_EQ(in.pad[2], 32770);
    EXPECT_EQ(in.pad[5], 32771);  // missing in the file: default
    iw.input.pad_connect(0, true);
    // Code 0 is held down too, so the zeros below show that an entry with code 0 ignores even
    // that.
    for (int vk = 0; vk < 256; ++vk) iw.input.set_key(vk, true);
    iw.steps(2);
    EXPECT_EQ(in.down(0), 0);
    EXPECT_EQ(in.left(0), 0);
    EXPECT_EQ(in.weapon(0), 0);
    EXPECT_EQ(in.attack(0), 0);  // pad code -32771 and key code 0 name nothing

    in.save_key();
    in.save_pad();
    const std::string text = read_file(iw.cfg.file());
    EXPECT_NE(text.find("DOWN=0.000000\n"), std::string::npos);
    EXPECT_NE(text.find("RUSH=76.000000\n"), std::string::npos);
    EXPECT_NE(text.find("UP2=38.000000\n"), std::string::npos);
    EXPECT_NE(text.find("ATTACK=-32771.000000\n"), std::string::npos);
    InputWorld again;
    std::filesystem::copy_file(iw.cfg.file(), again.cfg.file());
    o_input& in2 = again.make();
    // Comparing the whole arrays also covers entries not checked singly above, such as those from
    // nan, inf and 75abc: whatever was loaded must survive a save and a load.
    EXPECT_EQ(in2.key, in.key);
    EXPECT_EQ(in2.pad, in.pad);
}

// ---- labels -----------------------------------------------------------------------

TEST(KeyLabels, KeysAndButtons) {
    // clang-format off
    const std::pair<int, const char*> keys[] = {
        {48, "0"}, {57, "9"}, {65, "A"}, {90, "Z"}, {96, "NUMPAD 0"}, {97, "NUMPAD 1"}, {105, "NUMPAD 9"},
        {106, "NUMPAD *"}, {111, "NUMPAD /"}, {8, "BACKSPACE"}, {16, "SHIFT"}, {32, "SPACE"},
        {37, "←"}, {40, "↓"}, {162, "LEFT CTRL"}, {165, "RIGHT ALT"}, {192, "`"}, {220, "\\"},
        {222, "'"}, {13, ""}, {9, ""}, {20, ""}, {112, ""}, {17, ""}, {18, ""}, {160, ""},
        {108, ""}, {47, ""}, {91, ""}, {0, ""}, {-1, ""}, {256, ""}, {1 << 30, ""},
    };
    // clang-format on
    for (auto [code, label] : keys) {
        EXPECT_EQ(o_input::key2str(code), label) << code;
        // A key is valid exactly when it has a label. The list tries the neighbours of the ranges,
        // 47 below "0" and 91 above "Z", and Enter (13), which is refused as a binding although it
        // works as Start.
        EXPECT_EQ(o_input::valid_key(code), *label != '\0') << code;
    }
    // clang-format off
    const std::pair<int, const char*> buttons[] = {
        {32769, "A"}, {32772, "Y"}, {32775, "LT"}, {32777, "SELECT"}, {32779, "LS"}, {32780, "RS"},
        {32778, ""}, {32781, ""}, {0, ""}, {-32769, ""},
    };
    // clang-format on
    for (auto [code, label] : buttons) EXPECT_EQ(o_input::pad2str(code), label) << code;
    // Every button offered for binding needs a label to show.
    for (int code : o_input::pad_list) EXPECT_NE(o_input::pad2str(code), "") << code;
    EXPECT_EQ(o_input::pad_list.back(), 32777);
    for (int code : o_input::dkey) EXPECT_TRUE(o_input::valid_key(code)) << code;
}
