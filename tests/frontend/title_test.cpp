// The title screen on the game's data, driven by tapped keys: the prompt, the
// main menu, the hidden stage choice, the settings menu, the no-gamepad notice
// and the contact entry.
#include <gtest/gtest.h>
#include "frontend/o_title.h"
#include "frontend/screen.h"
#include "frontend_fixture.h"

using namespace tb;
using namespace tb::test;

namespace {

// Texts are found by exact match in the frame's list, so these literals have to equal what the
// title draws, character for character.
const char* const prompt_text = "按回车键开始";
// A row's index here is also the cursor value that selects it: the tests reach the settings entry
// with sel 2 and the contact entry with sel 3.
const std::array<std::string, 4> option_rows{"单人游戏", "双人游戏", "游戏设置", "联系作者"};
const std::array<std::string, 3> setup_rows{"键盘设置", "手柄设置", "返回"};
const char* const no_pad_text = "尚未连接游戏手柄";

// The indicator of hidden stage s (0 to 4).
std::string stage_label(int s) {
    // The stage counts from 0 in the game state but from 1 on the screen, so stage 2 gives "s3".
    std::string label = "s";
    label += std::to_string(s + 1);
    return label;
}

// The title in its main menu: the prompt confirmed and its 40 steps waited out.
struct TitleMenu : FrontEnd {
    // tap runs one step itself, so the wait is counted from the step after the press. A failed
    // expectation here is recorded but does not stop the test that builds the fixture.
    TitleMenu() : FrontEnd(r_title) {
        step(3);
        tap(k_enter);
        step(o_title::menu_delay);
        EXPECT_EQ(title().step, o_title::main_menu);
    }
    // Looks the instance up afresh at each call and throws when the room has no title, so it is
    // usable only while the title room lasts.
    o_title& title() { return only<o_title>(); }

    // Every row at its place, lime under the cursor and white elsewhere.
    template <size_t N>
    void expect_rows(const std::array<std::string, N>& rows, int sel) {
        // Rows stand 12 pixels apart from y 112, so row 3 is expected at y 148.
        for (size_t i = 0; i < N; ++i)
            expect_text(rows[i], 200, 112 + 12 * double(i), int(i) == sel ? c_lime : c_white);
    }
    // When hidden, the credits must be absent anywhere in the frame; when shown, their place and
    // colour count too.
    void expect_credits(bool shown) {
        if (!shown) {
            EXPECT_FALSE(shows(credit_zh));
            EXPECT_FALSE(shows(credit_en));
            return;
        }
        expect_text(credit_zh, 200, 192, c_cyan);
        expect_text(credit_en, 200, 210, c_yellow);
    }
};

}  // namespace

TEST(Title, StartsTheTitleMusicAndBlinksThePromptUntilStart) {
    FrontEnd f(r_title);
    EXPECT_EQ(f.g().play, 0);
    const o_audio* audio = audio_ctrl();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->PrimaryTrack.snd, bgm_title);
    EXPECT_EQ(audio->PrimaryTrack.state, Track::State::playing);

    // 20 steps shown and 20 hidden, in phase with the step clock.
    int shown = 0;
    // Two whole periods of 40 steps, so the total is 40 shown steps at whatever point of the
    // period the loop begins.
    for (int i = 0; i < 80; ++i) {
        f.step();
        // The clock is read after the step, together with the frame that step drew. At time 45 the
        // remainder is 5 and the prompt shows; at time 65 it is 25 and the prompt is hidden.
        const bool on = std::fmod(f.g().time, 40) < 20;
        EXPECT_EQ(f.shows(prompt_text), on) << "time " << f.g().time;
        shown += on;
        if (on) f.expect_text(prompt_text, 200, 112, c_white);
        f.expect_text("v1.0.8", 272, 24, c_red);
        f.expect_text(credit_zh, 200, 192, c_cyan);
        f.expect_text(credit_en, 200, 210, c_yellow);
    }
    EXPECT_EQ(shown, 40);
    EXPECT_FALSE(f.shows(option_rows[0]));
}

TEST(Title, StartSilencesTheMusicAndTheMenuFollowsFortyStepsLater) {
    FrontEnd f(r_title);
    // Directions do nothing before the prompt is confirmed.
    f.tap({k_down, k_right});
    EXPECT_EQ(f.only<o_title>().step, o_title::prompt);
    EXPECT_EQ(f.g().stage, 0);

    f.tap(k_enter);
    o_title& t = f.only<o_title>();
    EXPECT_EQ(t.step, o_title::confirmed);
    EXPECT_TRUE(f.sounded("snd_confirm"));
    f.step(2);  // the stop silences the track at once: it is released within two end steps
    EXPECT_EQ(audio_ctrl()->PrimaryTrack.snd, noone);

    // Two steps have passed since the press, so the count goes on from 3. The loop ends one step
    // short of the delay, and the single step after it is the one that must open the menu.
    for (int i = 3; i < o_title::menu_delay; ++i) {
        // Either branch runs exactly one step, so the extra press does not upset the count.
        if (i == 10) f.tap(k_enter);  // no effect while the prompt is confirmed
        else f.step();
        EXPECT_EQ(t.step, o_title::confirmed) << i;
        EXPECT_TRUE(f.shows(prompt_text)) << "the prompt stays steady, step " << i;
        EXPECT_FALSE(f.shows(option_rows[0]));
    }
    EXPECT_FALSE(f.sounded("snd_confirm"));
    f.step();
    EXPECT_EQ(t.step, o_title::main_menu);
    EXPECT_FALSE(f.shows(prompt_text));
    EXPECT_EQ(t.sel, 0);
    for (size_t i = 0; i < 4; ++i) f.expect_text(option_rows[i], 200, 112 + 12 * double(i), i == 0 ? c_lime : c_white);
}

TEST(Title, MainMenuCursorWrapsAndCancelsTheStageChoice) {
    struct Case {
        const char* what;
        int from_sel, from_stage;
        std::vector<int> keys;  // tapped in one step
        int sel, stage;
    };
    // clang-format off
    const Case cases[] = {
        {"down", 0, 0, {k_down}, 1, 0},
        {"up from the first row wraps to the last", 0, 0, {k_up}, 3, 0},
        {"down from the last row wraps to the first", 3, 0, {k_down}, 0, 0},
        {"a move resets the stage", 0, 3, {k_down}, 1, 0},
        {"up and down cancel out, the stage stays", 1, 2, {k_up, k_down}, 1, 2},
        {"right on a start row raises the stage", 0, 0, {k_right}, 0, 1},
        {"right at stage 5 wraps to the first", 1, 4, {k_right}, 1, 0},
        {"left at the first stage wraps to 5", 0, 0, {k_left}, 0, 4},
        {"left and right cancel out", 0, 2, {k_left, k_right}, 0, 2},
        {"right on the settings row does nothing", 2, 0, {k_right}, 2, 0},
        {"left on the contact row does nothing", 3, 0, {k_left}, 3, 0},
        {"the move comes first: onto a start row, the stage from 0", 2, 0, {k_up, k_right}, 1, 1},
        {"the move comes first: up to row 0 from a chosen stage", 1, 3, {k_up, k_right}, 0, 1},
        {"the move comes first: off the start rows, no stage", 1, 2, {k_down, k_right}, 2, 0},
    };
    // clang-format on
    TitleMenu f;
    o_title& t = f.title();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cursor and stage are set directly, so a case does not depend on where the one before it
        // ended.
        t.sel = c.from_sel;
        f.g().stage = c.from_stage;
        // tap takes an initializer list, not a vector, so its work is spelled out here. All keys
        // go down before one step runs, which is what lets the title see two directions at once.
        for (int k : c.keys) f.input().set_key(k, true);
        for (int k : c.keys) f.input().set_key(k, false);
        f.step();
        EXPECT_EQ(t.sel, c.sel);
        EXPECT_EQ(f.g().stage, c.stage);
        EXPECT_EQ(t.step, o_title::main_menu);
        f.expect_rows(option_rows, c.sel);
        EXPECT_FALSE(f.sounded("snd_confirm")) << "the cursor is silent";
    }
}

TEST(Title, HiddenStageNumberIsShownBesideTheMenu) {
    TitleMenu f;
    // On entry to pass s the stage is s, since each pass ends with one tap to the right. The fifth
    // tap wraps it from 4 back to 0.
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(f.g().stage, s);
        // All five labels are looked for, not just the expected one. Stage 0 shows none of them,
        // "s1" included, and stage 2 shows "s3" alone.
        for (int other = 0; other < 5; ++other)
            EXPECT_EQ(f.shows(stage_label(other)), s > 0 && other == s) << stage_label(other);
        if (s > 0) f.expect_text(stage_label(s), 256, 114, c_white);
        f.tap(k_right);
    }
    EXPECT_EQ(f.g().stage, 0);
    EXPECT_FALSE(f.shows("s1"));
}

TEST(Title, ChoosingAGameSetsThePlayersAndEntersTheStageCardEightyStepsLater) {
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        // A new fixture for each row, because choosing a game leaves the title room for good.
        TitleMenu f;
        o_title& t = f.title();
        // Starts from the opposite value, so the check below passes only if the choice itself
        // writes the number of players.
        f.g().two = 1 - row;
        // The move has to come before the stage is raised, as moving the cursor sets the stage
        // back to 0.
        if (row == 1) f.tap(k_down);
        f.tap(k_right);
        f.tap(k_right);  // the game starts at stage 3
        f.tap(k_enter);
        EXPECT_EQ(t.step, o_title::chosen);
        EXPECT_EQ(f.g().two, row);
        EXPECT_TRUE(f.sounded("snd_confirm"));
        // The press was step 0. The loop covers the steps up to one before the delay, all still in
        // the title room, and the step after it makes the change.
        for (int i = 1; i < o_title::start_delay; ++i) {
            // Start and the cursor do nothing now; the chosen row stays lit.
            if (i == 5) f.tap(k_enter);
            else if (i == 6) f.tap({k_down, k_right});
            else f.step();
            ASSERT_EQ(f.w().room(), r_title) << i;
            EXPECT_EQ(t.step, o_title::chosen);
            EXPECT_EQ(t.sel, row);
            f.expect_rows(option_rows, row);
            f.expect_text("s3", 256, 114, c_white);
        }
        f.step();
        EXPECT_EQ(f.w().room(), r_cutscene);
        EXPECT_EQ(f.g().two, row);
        EXPECT_EQ(f.g().stage, 2);
    }
}

TEST(Title, SettingsMenuWrapsAndItsBackRowReturnsToTheSettingsEntry) {
    TitleMenu f;
    o_title& t = f.title();
    f.tap(k_down);
    f.tap(k_down);
    f.tap(k_enter);
    EXPECT_EQ(t.step, o_title::settings);
    EXPECT_EQ(t.sel, 0);
    EXPECT_FALSE(f.sounded("snd_confirm"));
    f.expect_rows(setup_rows, 0);
    f.expect_credits(true);
    EXPECT_FALSE(f.shows(option_rows[0]));

    // Up from the first row to the last, down from the last to the first.
    const std::pair<int, int> moves[] = {{k_up, 2}, {k_down, 0}, {k_down, 1}, {k_down, 2}, {k_down, 0}, {k_up, 2}};
    // From row 0 the cursor goes 2, 0, 1, 2, 0, 2. The last move leaves it on the back row, which
    // the Enter further down relies on.
    for (auto [key, sel] : moves) {
        f.tap(key);
        EXPECT_EQ(t.sel, sel);
        f.expect_rows(setup_rows, sel);
    }
    f.tap({k_left, k_right});
    EXPECT_EQ(f.g().stage, 0) << "no stage choice in the settings menu";

    f.tap(k_enter);  // back
    EXPECT_EQ(t.step, o_title::main_menu);
    EXPECT_EQ(t.sel, o_title::opt_settings);
    f.expect_rows(option_rows, 2);
}

TEST(Title, GamepadRowWithoutAPadShowsTheNoticeUntilStart) {
    TitleMenu f;
    o_title& t = f.title();
    t.sel = o_title::opt_settings;
    f.tap(k_enter);
    f.tap(k_down);
    f.tap(k_enter);
    EXPECT_EQ(t.step, o_title::no_pad);
    EXPECT_EQ(t.sel, 1);
    // The settings menu under the veil, the notice over it, no credits.
    f.expect_rows(setup_rows, 1);
    f.expect_text(no_pad_text, 200, 112, c_white);
    f.expect_credits(false);
    const auto& texts = f.texts();
    // The frame's texts are listed in drawing order, so a smaller iterator means drawn earlier and
    // therefore underneath. A text that is missing gives the end iterator; both texts have been
    // checked to be present above.
    const auto at = [&](const std::string& s) {
        return std::find_if(texts.begin(), texts.end(), [&](const DrawnText& d) { return d.text == s; });
    };
    EXPECT_LT(at(setup_rows[2]), at(no_pad_text)) << "the notice is drawn over the menu";

    // Only Start leaves the notice.
    f.tap({k_up, k_down, k_left, k_right});
    f.tap(k_down);
    EXPECT_EQ(t.step, o_title::no_pad);
    EXPECT_EQ(t.sel, 1);
    f.tap(k_enter);
    EXPECT_EQ(t.step, o_title::settings);
    EXPECT_EQ(t.sel, 1);
    EXPECT_FALSE(f.shows(no_pad_text));
    f.expect_credits(true);
}

TEST(Title, GamepadRowWithAPadConnectedShowsNoNotice) {
    TitleMenu f;
    o_title& t = f.title();
    f.input().pad_connect(0, true);
    t.sel = o_title::opt_settings;
    f.tap(k_enter);
    f.tap(k_down);
    // The connected pad must already be assigned to player 1 before Enter is pressed on the
    // gamepad row.
    EXPECT_EQ(input_ctrl()->cpad[0], 0);
    f.tap(k_enter);
    EXPECT_NE(t.step, o_title::no_pad);
    EXPECT_FALSE(f.shows(no_pad_text));
}

TEST(Title, ContactEntryOpensTheAuthorsPageAtMostOncePer180Steps) {
    TitleMenu f;
    o_title& t = f.title();
    // Up from the first row wraps to the last, which is the contact entry.
    f.tap(k_up);
    ASSERT_EQ(t.sel, o_title::opt_contact);
    EXPECT_TRUE(url_open_calls().empty());

    f.tap(k_enter);
    ASSERT_EQ(url_open_calls().size(), 1u);
    EXPECT_EQ(url_open_calls()[0], std::string(author_url));
    EXPECT_FALSE(f.sounded("snd_confirm")) << "the contact entry is silent";
    EXPECT_EQ(t.step, o_title::main_menu);
    EXPECT_EQ(t.sel, o_title::opt_contact);
    // about_tm holds the clock time at which the guard ends, not a countdown, so it can be
    // compared with the clock directly.
    const double guard_end = t.about_tm;
    EXPECT_NEAR(guard_end - f.g().time, o_title::about_guard, 1);

    // Presses until the step clock passes the guard do nothing.
    int presses = 0;
    // A tap moves the clock on by one step, so the condition keeps each press before the guard's
    // end. A round takes 11 steps, which fits well over 10 presses into the 180.
    while (f.g().time + 1 < guard_end) {
        f.tap(k_enter);
        ++presses;
        f.step(10);
    }
    EXPECT_GT(presses, 10);
    EXPECT_EQ(url_open_calls().size(), 1u);
    // Ignored presses must not push the guard's end further away, or steady tapping would block
    // the entry forever.
    EXPECT_EQ(t.about_tm, guard_end);

    // The loop may stop with the clock one step short of the guard's end; two more steps carry it
    // past.
    f.step(2);
    f.tap(k_enter);
    EXPECT_EQ(url_open_calls().size(), 2u);
    EXPECT_GT(t.about_tm, guard_end);
}
