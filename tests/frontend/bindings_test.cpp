// The keyboard and gamepad binding pages of the title on the game's data:
// captures with their clash swap, the keys and buttons that are not taken, the
// reset and swap rows, the cursor, the key file after every change, and the
// pages' texts at their places.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "frontend/o_title.h"
#include "frontend/screen.h"
#include "frontend_fixture.h"
#include "platform/ini.h"

using namespace tb;
using namespace tb::test;

namespace {

using Keys = std::array<int, 18>;
using Pads = std::array<int, 10>;

// Drives the title screen through simulated keys and pad buttons and compares four things after a
// change: the page's own copy in tempcode, the live bindings in o_input, the saved key file and
// the drawn texts. Settings walks from the title to the settings menu, and KeyPage and PadPage go
// one page further. Bindings lie in flat arrays, player 1's cells first, so a cell's slot is row +
// 9 * player for keys and row + 5 * player for buttons. The layout tests at the end build the full
// list of expected texts and compare it in drawing order.
constexpr int k_tab = 9, k_f1 = 112, k_caps = 20, k_lwin = 91, k_up_arrow = 38, k_z = 90;
constexpr int b_start = 32778, b_up = 32781, b_down = 32782, b_left = 32783, b_right = 32784;
constexpr int b_a = 32769, b_b = 32770, b_x = 32771, b_select = 32777;

// The title on its settings menu, its key file in the scratch folder.
struct Settings : FrontEnd {
    // FrontEnd is built before this body runs, so a key file written here has to be loaded by
    // hand. The pad is connected before the first steps, so it is there when its page opens.
    explicit Settings(const std::string& key_file = {}, bool pad = false) : FrontEnd(r_title) {
        if (!key_file.empty()) {
            std::ofstream(file(), std::ios::binary) << key_file;
            input_ctrl()->load_cfg();  // as a start with this file would have read it
        }
        if (pad) input().pad_connect(0, true);
        step(3);
        tap(k_enter);
        step(o_title::menu_delay);
        title().sel = o_title::opt_settings;
        tap(k_enter);
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and can't
        // be used in a constructor.
        EXPECT_EQ(title().step, o_title::settings);
    }
    o_title& title() { return only<o_title>(); }
    o_input& in() { return *input_ctrl(); }
    std::filesystem::path file() const { return cfg.path() / o_input::cfg; }

    // What the key file holds in a section now (-1 for a missing entry);
    // nullopt while it holds no entry of the section.
    template <size_t N>
    std::optional<std::array<int, N>> stored(const char* section, const std::array<std::string_view, N>& names) {
        // Reads the file itself rather than asking o_input, so a binding that changed in memory
        // but was never saved shows up as a difference.
        std::ifstream f(file(), std::ios::binary);
        if (!f) return std::nullopt;
        std::ostringstream text;
        text << f.rdbuf();
        const IniFile ini = IniFile::parse(text.str());
        std::array<int, N> codes{};
        bool any = false;
        for (size_t i = 0; i < N; ++i) {
            const std::optional<std::string> v = ini.value(section, names[i]);
            // A missing entry becomes -1, so a section that was saved in part fails the comparison
            // instead of passing for an absent one.
            codes[i] = v ? int(ini_parse_real(*v)) : -1;
            any = any || v;
        }
        if (!any) return std::nullopt;
        return codes;
    }
    std::optional<Keys> stored_keys() { return stored("KEYS", o_input::kstr); }
    std::optional<Pads> stored_pads() { return stored("PADS", o_input::pstr); }

    // A pad button goes down and up within one step: pressed in the next step.
    void press(std::initializer_list<int> buttons) {
        // All buttons go down before any is released, so a list such as Start and B arrives as one
        // press in the same step.
        for (int b : buttons) input().pad_button(0, b, true);
        for (int b : buttons) input().pad_button(0, b, false);
        step();
    }
    void press(int button) { press({button}); }
};

// Tests create this as a local object instead of using TEST_F, so they can choose the key file it
// starts from and build a new title for each case in a loop.
struct KeyPage : Settings {
    explicit KeyPage(const std::string& key_file = {}) : Settings(key_file) {
        tap(k_enter);
        EXPECT_EQ(title().step, o_title::key_page);
    }
    // The capture of cell (row, player) started from the page.
    void capture(int row, int player) {
        // Sets the cursor directly, so a capture doesn't depend on the cursor movement, which has
        // a test of its own.
        title().sel = row;
        title().sel2 = player;
        tap(k_enter);
        ASSERT_TRUE(title().input);
    }
};

// Connects a pad, which this page needs, then uses the keyboard to reach the second row of the
// settings menu.
struct PadPage : Settings {
    explicit PadPage(const std::string& key_file = {}) : Settings(key_file, true) {
        tap(k_down);
        tap(k_enter);
        EXPECT_EQ(title().step, o_title::pad_page);
    }
};

// A key file of the given bindings.
std::string key_file(const Keys& keys) {
    std::string text = "[KEYS]\n";
    for (size_t i = 0; i < keys.size(); ++i)
        text += std::string(o_input::kstr[i]) + "=" + std::to_string(keys[i]) + "\n";
    return text;
}

}  // namespace

// ---- the keyboard page --------------------------------------------------------------

TEST(KeyPage, OpensOnTheFirstRowWithACopyOfTheKeysAndKeepsTheColumn) {
    Settings f;
    // The column is set while still on the settings menu; opening the page must put the row at 0
    // but leave the column alone.
    f.title().sel2 = 1;
    f.tap(k_enter);
    o_title& t = f.title();
    EXPECT_EQ(t.step, o_title::key_page);
    EXPECT_EQ(t.sel, 0);
    EXPECT_EQ(t.sel2, 1);
    EXPECT_FALSE(t.input);
    EXPECT_EQ(t.tempcode, std::vector<int>(o_input::dkey.begin(), o_input::dkey.end()));
}

TEST(KeyPage, CaptureTakesTheKeyAndACellHoldingItTakesTheOldOne) {
    Keys custom = o_input::dkey;
    // Slots 2 and 11 are row 2 of either player, so Z is held twice before the capture starts. In
    // the last case slot 9 takes Z, slot 2 gets slot 9's old code 38, and slot 11 keeps Z.
    custom[2] = k_z;  // player 1's left and player 2's left both on Z, as a hand edit may leave them
    custom[11] = k_z;
    struct Case {
        const char* what;
        Keys from;
        int row, player, key;
        std::vector<std::pair<int, int>> changed;  // slot, new code
    };
    // clang-format off
    const Case cases[] = {
        {"a free key", o_input::dkey, 8, 0, k_z, {{8, k_z}}},
        {"a key of the same player: a movement key is a binding, not a move", o_input::dkey, 0, 0, k_right,
         {{0, k_right}, {3, k_up}}},
        {"a key of the other player", o_input::dkey, 4, 1, k_up, {{13, k_up}, {0, 97}}},
        {"player 2 takes an arrow of its own", o_input::dkey, 0, 1, 40, {{9, 40}, {10, 38}}},
        {"a key held twice: only the first cell in index order gives it up", custom, 0, 1, k_z,
         {{9, k_z}, {2, 38}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyPage f(key_file(c.from));
        f.capture(c.row, c.player);
        f.tap(c.key);
        // Starts from the case's own bindings and changes just the listed slots, so a capture that
        // touches another cell fails too. For row 4 of player 2 the slot is 9 + 4 = 13; it takes
        // the key of slot 0, which receives the old code 97.
        Keys want = c.from;
        for (auto [slot, code] : c.changed) want[size_t(slot)] = code;
        o_title& t = f.title();
        EXPECT_FALSE(t.input);
        EXPECT_EQ(t.sel, c.row);
        EXPECT_EQ(t.sel2, c.player);
        EXPECT_EQ(t.tempcode, std::vector<int>(want.begin(), want.end()));
        EXPECT_EQ(f.in().key, want) << "play reads the new keys at once";
        EXPECT_EQ(f.stored_keys(), want) << "the file holds both cells' new keys";
        EXPECT_EQ(f.stored_pads(), std::nullopt) << "the buttons are saved only on their own page";
    }
}

TEST(KeyPage, KeysWithoutANameAndTheCellsOwnKeyLeaveItWaitingAndStartCancels) {
    for (int player : {0, 1}) {
        SCOPED_TRACE(player);
        KeyPage f;
        f.capture(0, player);
        // Row 0 is slot 0 for player 1 and slot 9 for player 2. Pressing the key a cell already
        // holds must not end the capture.
        const int own = o_input::dkey[size_t(9 * player)];
        for (int k : {k_tab, k_f1, k_caps, k_lwin, own}) {
            f.tap(k);
            EXPECT_TRUE(f.title().input) << k;
            EXPECT_EQ(f.in().key, o_input::dkey) << k;
            f.expect_text("按任意键确定键位", 200, 212, c_red);
        }
        f.tap(k_enter);
        EXPECT_FALSE(f.title().input);
        EXPECT_EQ(f.title().step, o_title::key_page);
        EXPECT_EQ(f.in().key, o_input::dkey);
        // No key file was given at the start, so its absence shows that neither opening the page,
        // nor the refused keys, nor the cancel writes one.
        EXPECT_FALSE(std::filesystem::exists(f.file())) << "nothing was saved";
        f.expect_text("按回车键设置键位", 200, 212, c_red);
    }
}

TEST(KeyPage, SwapTwiceRestoresTheFileAndResetWritesTheDefaults) {
    Keys custom = o_input::dkey;
    // Slots 8 and 17 are the last row of either player. Codes that differ from the defaults let
    // the swap, the second swap and the reset be told apart.
    custom[8] = k_z;
    custom[17] = 48;
    KeyPage f(key_file(custom) + "[PADS]\nJUMP=32770\n");
    o_title& t = f.title();
    // From row 0 the first press wraps to the back row and the second reaches the swap row.
    f.tap(k_up);
    f.tap(k_up);
    ASSERT_EQ(t.sel, o_title::key_swap);

    Keys swapped{};
    // Slot i trades with slot i + 9, so the 90 in slot 8 moves to 17 and the 48 in slot 17 moves
    // to 8.
    for (size_t i = 0; i < 9; ++i) {
        swapped[i] = custom[i + 9];
        swapped[i + 9] = custom[i];
    }
    f.tap(k_enter);
    EXPECT_EQ(f.in().key, swapped);
    EXPECT_EQ(f.stored_keys(), swapped);
    EXPECT_EQ(t.tempcode, std::vector<int>(swapped.begin(), swapped.end()));
    f.tap(k_enter);
    EXPECT_EQ(f.in().key, custom);
    EXPECT_EQ(f.stored_keys(), custom);
    EXPECT_EQ(t.step, o_title::key_page);
    EXPECT_EQ(t.sel, o_title::key_swap);
    EXPECT_FALSE(t.input);

    f.tap(k_up);
    ASSERT_EQ(t.sel, o_title::key_reset);
    f.tap(k_enter);
    EXPECT_EQ(f.in().key, o_input::dkey);
    EXPECT_EQ(f.stored_keys(), o_input::dkey);
    EXPECT_EQ(t.tempcode, std::vector<int>(o_input::dkey.begin(), o_input::dkey.end()));
    // The file's JUMP entry set slot 1 to B before the page opened; a reset that also touched the
    // buttons would lose it.
    EXPECT_EQ(f.in().pad[1], b_b) << "the reset of the keys keeps the buttons";
    EXPECT_EQ(t.sel, o_title::key_reset);
    EXPECT_FALSE(t.input);
}

TEST(KeyPage, CursorWrapsTheColumnChangesOnActionRowsOnlyAndBackLeaves) {
    KeyPage f;
    o_title& t = f.title();
    // Rows 0 to 8 are actions, and 9 to 11 are reset, swap and back. The moves run on one page
    // without a reset between them, so each starts where the one before ended and their order
    // matters.
    struct Move {
        std::vector<int> keys;
        int sel, sel2;
    };
    // clang-format off
    const Move moves[] = {
        {{k_up}, 11, 0},          // from the first action row to the back row
        {{k_down}, 0, 0},         // and back round
        {{k_right}, 0, 1},
        {{k_right}, 0, 0},
        {{k_left}, 0, 1},
        {{k_down}, 1, 1},         // the column stays as the row changes
        {{k_up, k_down}, 1, 1},   // cancel out
        {{k_down, k_right}, 2, 1},   // a row move takes the step
        {{k_up}, 1, 1},
        {{k_up}, 0, 1},
        {{k_up}, 11, 1},
        {{k_right}, 11, 1},       // no column on the lower rows
        {{k_up}, 10, 1},
        {{k_left}, 10, 1},
        {{k_up}, 9, 1},
        {{k_right}, 9, 1},
        {{k_up}, 8, 1},
        {{k_right}, 8, 0},
    };
    // clang-format on
    for (const Move& m : moves) {
        // Keys of one move go down and up before the single step, so the page sees them together.
        // That is what lets up and down cancel out, and down win over right.
        for (int k : m.keys) f.input().set_key(k, true);
        for (int k : m.keys) f.input().set_key(k, false);
        f.step();
        EXPECT_EQ(t.sel, m.sel);
        EXPECT_EQ(t.sel2, m.sel2);
        EXPECT_EQ(t.step, o_title::key_page);
    }
    EXPECT_EQ(f.in().key, o_input::dkey);
    EXPECT_FALSE(std::filesystem::exists(f.file()));

    // Leaving must put the cursor of the settings menu on the row that led here, drawn in lime.
    t.sel = o_title::key_back;
    f.tap(k_enter);
    EXPECT_EQ(t.step, o_title::settings);
    EXPECT_EQ(t.sel, o_title::set_keys);
    f.expect_text("键盘设置", 200, 112, c_lime);
    f.expect_text(credit_zh, 200, 192, c_cyan);
}

TEST(KeyPage, AKeyFileThatCannotBeReadIsNotWrittenOver) {
    KeyPage f;
    // The FIFO takes the key file's path after the title has started, so only the save meets it.
    // An ordinary open for reading waits until a writer comes, so stored_keys() must not be called
    // in this test: it would hang.
    ASSERT_EQ(mkfifo(f.file().c_str(), 0644), 0);
    f.capture(0, 0);
    f.tap(k_z);
    EXPECT_FALSE(f.title().input);
    EXPECT_EQ(f.in().key[0], k_z) << "the binding holds for this run";
    EXPECT_TRUE(std::filesystem::is_fifo(f.file())) << "and the file is left as it was";
}

// ---- the gamepad page ---------------------------------------------------------------

TEST(PadPage, CaptureSwapsWithinOnePlayerAndTheOtherPlayersCellsStay) {
    PadPage f("[PADS]\nATTACK2=32770\n");  // player 2 attacks with B
    Pads want = o_input::dpad;
    // Slot 5 is player 2's attack, changed by the file from its default to B.
    want[5] = b_b;
    o_title& t = f.title();
    EXPECT_EQ(t.sel, 0);
    EXPECT_EQ(t.tempcode, std::vector<int>(want.begin(), want.end()));
    f.press(b_down);  // player 1's jump, on A
    f.press(b_start);
    ASSERT_TRUE(t.input);
    f.press(b_x);  // player 1's attack button: attack takes A
    // Jump takes X from attack in slot 0, and attack gets jump's old button A. Slot 5 belongs to
    // the other player and keeps B.
    want[1] = b_x;
    want[0] = b_a;
    EXPECT_FALSE(t.input);
    EXPECT_EQ(f.in().pad, want);
    EXPECT_EQ(f.stored_pads(), want);
    EXPECT_EQ(f.stored_keys(), std::nullopt) << "the keys are saved only on their own page";

    // Player 2's B is no clash for player 1: both may hold one button.
    f.press(b_down);
    f.press(b_down);
    ASSERT_EQ(t.sel, 3);
    f.press({b_start, b_b});  // Start and a button in one step bind at once
    // Slot 3 takes B although slot 5 holds it, and no other cell changes, unlike on the keyboard
    // page, where a clash reaches across the players.
    want[3] = b_b;
    EXPECT_FALSE(t.input);
    EXPECT_EQ(f.in().pad, want);
    EXPECT_EQ(f.stored_pads(), want);
}

TEST(PadPage, ButtonsNotTakenTheKeyboardIgnoredAndStartCancels) {
    PadPage f;
    o_title& t = f.title();
    f.press(b_start);
    ASSERT_TRUE(t.input);
    // The cell's own button, SELECT, the d-pad, and every key (Enter among them).
    for (int b : {b_x, b_select, b_up, b_left}) {
        f.press(b);
        EXPECT_TRUE(t.input) << b;
    }
    // The keyboard's Enter must not cancel the capture here, though it does on the keyboard page;
    // on this page the pad's Start does that.
    for (int k : {k_enter, k_z, k_down}) {
        f.tap(k);
        EXPECT_TRUE(t.input) << k;
    }
    EXPECT_EQ(t.sel, 0);
    f.expect_text("按任意键确定键位", 200, 172, c_red);
    f.press(b_start);
    EXPECT_FALSE(t.input);
    EXPECT_EQ(f.in().pad, o_input::dpad);
    EXPECT_FALSE(std::filesystem::exists(f.file()));
    f.expect_text("按开始键设置键位", 200, 172, c_red);

    // Enter and the keys do not move the cursor here either.
    f.tap(k_enter);
    f.tap(k_down);
    f.tap(k_right);
    EXPECT_EQ(t.sel, 0);
    EXPECT_EQ(t.sel2, 0);
    EXPECT_FALSE(t.input);
}

TEST(PadPage, CursorWrapsResetWritesTheDefaultsAndBackReturnsToTheGamepadRow) {
    // The file changes one key and one button of either player, so the reset has something to undo
    // in both halves and a key to leave alone.
    PadPage f("[KEYS]\nUP=90\n[PADS]\nATTACK=32775\nCHANGE2=32780\n");
    o_title& t = f.title();
    f.press(b_up);
    EXPECT_EQ(t.sel, o_title::pad_back);
    f.press(b_down);
    EXPECT_EQ(t.sel, 0);
    f.press(b_right);
    EXPECT_EQ(t.sel2, 1);
    f.press(b_left);
    EXPECT_EQ(t.sel2, 0);
    // From row 0 up wraps to the back row, and the second press reaches the reset row.
    f.press(b_up);
    f.press(b_up);
    ASSERT_EQ(t.sel, o_title::pad_reset);
    f.press(b_right);
    EXPECT_EQ(t.sel2, 0) << "no column on the lower rows";

    f.press(b_start);
    EXPECT_EQ(f.in().pad, o_input::dpad);
    EXPECT_EQ(f.stored_pads(), o_input::dpad);
    EXPECT_EQ(t.tempcode, std::vector<int>(o_input::dpad.begin(), o_input::dpad.end()));
    EXPECT_EQ(f.in().key[0], k_z) << "the reset of the buttons keeps the keys";
    EXPECT_EQ(t.step, o_title::pad_page);

    f.press(b_down);
    f.press(b_start);
    EXPECT_EQ(t.step, o_title::settings);
    EXPECT_EQ(t.sel, o_title::set_pads);
}

TEST(PadPage, WithoutPlayerOnesPadThePageWaitsForIt) {
    PadPage f;
    o_title& t = f.title();
    // Player 1's pad goes away while the page is open. The keys must neither move the cursor nor
    // leave the page, and its title must still be drawn.
    f.input().pad_connect(0, false);
    f.step();
    f.tap(k_enter);
    f.tap(k_down);
    EXPECT_EQ(t.step, o_title::pad_page);
    EXPECT_EQ(t.sel, 0);
    EXPECT_FALSE(t.input);
    f.expect_text("手柄设置", 200, 40, c_orange);

    f.input().pad_connect(0, true);
    // A step with the pad back comes before the press, so the button arrives on a pad the page has
    // already seen connected.
    f.step();
    f.press(b_down);
    EXPECT_EQ(t.sel, 1);
}

// ---- the layout -------------------------------------------------------------------

namespace {

// The frame's texts after the title's version, in drawing order.
std::vector<DrawnText> page_texts(FrontEnd& f) {
    std::vector<DrawnText> texts = f.texts();
    EXPECT_FALSE(texts.empty());
    // EXPECT lets the test go on after a failure, so this guard keeps front() and erase() from
    // running on an empty list.
    if (!texts.empty()) {
        EXPECT_EQ(texts.front(), (DrawnText{"v1.0.8", 272, 24, c_red, false}));
        texts.erase(texts.begin());
    }
    return texts;
}

// The fixed contents of a page. names must hold two entries for each label, since the second
// player's name is looked up at i + rows.
struct Page {
    const char* title;
    double top;
    std::vector<std::string> labels;
    std::vector<std::string> names;  // player 1's rows, then player 2's
    std::vector<std::string> lower;
    double hint_y;
};

// What a page shows with the cursor at (sel, sel2), the hint as given.
std::vector<DrawnText> expected(const Page& p, int sel, int sel2, bool waiting, const char* hint) {
    // The order of this list is part of the check: title, both headings, then row by row player
    // 1's label and name before player 2's, then the lower rows and the hint.
    std::vector<DrawnText> want{{p.title, 200, p.top, c_orange, false},
                                {"玩家1", 80, p.top + 16, c_white, false},
                                {"玩家2", 240, p.top + 16, c_white, false}};
    const size_t rows = p.labels.size();
    for (size_t i = 0; i < rows; ++i)
        for (int n = 0; n < 2; ++n) {
            const bool cell = int(i) == sel && n == sel2;
            // With top at 16 the rows run from 48 to 144 in steps of 12. The lower rows start from
            // 40 instead of 32, which leaves 8 px more: after nine rows the first stands at 164,
            // not 156.
            const double y = p.top + 32 + 12 * double(i);
            want.push_back({p.labels[i], 80 + 160.0 * n, y, cell ? c_lime : c_white, false});
            // While a capture waits, the name turns yellow and its label stays lime, so the two
            // colours are worked out separately.
            want.push_back({p.names[i + rows * size_t(n)], 136 + 160.0 * n, y + 3,
                            cell ? (waiting ? c_yellow : c_lime) : c_white, false});
        }
    for (size_t j = 0; j < p.lower.size(); ++j)
        want.push_back(
            {p.lower[j], 200, p.top + 40 + 12 * double(rows + j), int(rows + j) == sel ? c_lime : c_white, false});
    // A null hint means that no text is expected at all, as on the back row.
    if (hint) want.push_back({hint, 200, p.hint_y, c_red, false});
    return want;
}

}  // namespace

TEST(BindingLayout, KeyboardPageTextsAndColoursAtTheirPlaces) {
    const Page page{"键盘设置",
                    16,
                    {"上", "下", "左", "右", "攻击", "跳跃", "前冲", "武器", "武器切换"},
                    {"W", "S", "A", "D", "J", "K", "L", "I", "O", "↑", "↓", "←", "→", "NUMPAD 1", "NUMPAD 2",
                     "NUMPAD 3", "NUMPAD 5", "NUMPAD 6"},
                    {"键位重置", "键位互换", "返回"},
                    212};
    KeyPage f;
    o_title& t = f.title();
    EXPECT_EQ(page_texts(f), expected(page, 0, 0, false, "按回车键设置键位"));
    EXPECT_FALSE(f.shows(credit_zh));
    // Row 4 in column 1 is slot 13, named NUMPAD 1 in the list above.
    t.sel = 4;
    t.sel2 = 1;
    f.tap(k_enter);
    EXPECT_EQ(page_texts(f), expected(page, 4, 1, true, "按任意键确定键位"));
    f.tap(k_enter);
    // The column stays at 1 on these rows, but no cell may be highlighted, since sel lies past the
    // last action row.
    const std::pair<int, const char*> lower[] = {{9, "还原默认键位"}, {10, "双方玩家键位互换"}, {11, nullptr}};
    for (auto [sel, hint] : lower) {
        t.sel = sel;
        f.step();
        EXPECT_EQ(page_texts(f), expected(page, sel, 1, false, hint)) << sel;
    }
}

TEST(BindingLayout, GamepadPageTextsAndColoursAtTheirPlaces) {
    const Page page{"手柄设置",
                    40,
                    {"攻击", "跳跃", "前冲", "武器", "武器切换"},
                    {"X", "A", "RB", "Y", "LB", "X", "A", "RB", "Y", "LB"},
                    {"键位重置", "返回"},
                    172};
    PadPage f;
    o_title& t = f.title();
    EXPECT_EQ(page_texts(f), expected(page, 0, 0, false, "按开始键设置键位"));
    // Down and right lead to row 1 of player 2, whose name is entry 1 + 5 = 6 of the list.
    f.press(b_down);
    f.press(b_right);
    f.press(b_start);
    EXPECT_EQ(page_texts(f), expected(page, 1, 1, true, "按任意键确定键位"));
    f.press(b_start);
    const std::pair<int, const char*> lower[] = {{5, "还原默认键位"}, {6, nullptr}};
    for (auto [sel, hint] : lower) {
        t.sel = sel;
        // The cursor was set directly, so a step is needed before the frame's texts show the new
        // row.
        f.step();
        EXPECT_EQ(page_texts(f), expected(page, sel, 1, false, hint)) << sel;
    }
}
