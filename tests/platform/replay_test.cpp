/*
 * Runs short input scripts and step lists through their parsers and checks the events, error lines
 * and chosen steps that come out. A script error arrives through the optional passed in, while a
 * bad step list gives an empty result.
 */
#include <gtest/gtest.h>
#include "platform/replay.h"

using namespace tb;

TEST(InputScript, ParsesKeysPadsAndComments) {
    std::optional<ParseError> err;
    auto ev = parse_input_script(
        "# a comment\n"
        "10 Z down   # jump\n"
        "3 pad0 connect\n"
        "3 PAD0.A down\n"
        "12 PAD1.AXIS0 -0.6\n"
        "\n"
        "10 z up\n",
        err);
    ASSERT_FALSE(err);
    ASSERT_EQ(ev.size(), 5u);
    // Events are sorted by step: the connect at step 3 comes before the key press at step 10,
    // which the script lists first.
    EXPECT_EQ(ev[0].kind, InputEvent::Kind::pad_connect);
    EXPECT_EQ(ev[1].kind, InputEvent::Kind::pad_button);
    EXPECT_EQ(ev[1].name, "A");
    // Same step keeps file order.
    EXPECT_EQ(ev[2].name, "Z");
    EXPECT_TRUE(ev[2].down);
    EXPECT_EQ(ev[3].name, "Z");
    EXPECT_FALSE(ev[3].down);
    EXPECT_EQ(ev[4].pad, 1);
    EXPECT_DOUBLE_EQ(ev[4].value, -0.6);
}

TEST(InputScript, RejectsMalformedLinesWithTheirNumber) {
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"x Z down", 1},         {"1 Z sideways", 1},   {"1 Z", 1},           {"1 Z down\n-4 Z up", 2},
        {"1 PAD0.AXIS1 2.5", 1}, {"1 PAD99.A down", 1}, {"1 PAD0 wiggle", 1},
    };
    for (const auto& c : cases) {
        std::optional<ParseError> err;
        auto ev = parse_input_script(c.text, err);
        ASSERT_TRUE(err) << c.text;
        EXPECT_EQ(err->line, c.line) << c.text;
        EXPECT_TRUE(ev.empty());
    }
}

TEST(DumpSelection, EveryAndAt) {
    DumpSelection every3{3, {}};
    EXPECT_TRUE(every3.wants(0));
    EXPECT_FALSE(every3.wants(4));
    EXPECT_TRUE(every3.wants(6));
    auto at = parse_at_list("5,7,100");
    ASSERT_TRUE(at);
    EXPECT_TRUE(at->wants(7));
    EXPECT_FALSE(at->wants(6));
    EXPECT_FALSE(parse_at_list("5,,x"));
    EXPECT_FALSE(parse_at_list(""));
}
