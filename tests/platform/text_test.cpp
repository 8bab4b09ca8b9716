/*
 * Checks the two fonts at three levels: the glyphs and images a FontSet yields, the paths and
 * errors it reports, and the pixels that drawing calls leave in a frame. FontFiles needs only a
 * FontSet, while TextDrawing sets up a Renderer and Runtime, draws a text and measures the box of
 * non-black pixels. Its expected positions are in frame pixels, three to each unit of the drawing
 * coordinates.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/draw.h"
#include "platform/runtime.h"

namespace tb {
namespace {

std::string font_path(const char* name) { return std::string(TENEBRIX_BINARY_DIR) + "/" + name; }

// Every text the game draws in the Chinese font.
// clang-format off
const char* const chinese_texts[] = {
    "继续游戏", "返回标题画面", "按回车键开始", "单人游戏", "双人游戏", "游戏设置", "联系作者",
    "键盘设置", "手柄设置", "返回", "玩家1", "玩家2", "上", "下", "左", "右", "攻击", "跳跃",
    "前冲", "武器", "武器切换", "键位重置", "键位互换", "还原默认键位", "双方玩家键位互换",
    "按任意键确定键位", "按回车键设置键位", "按开始键设置键位", "尚未连接游戏手柄",
    "感谢你的游玩！下个游戏再见！",
};
// clang-format on

std::vector<char32_t> code_points(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        // Plain char may be signed; without this conversion a lead byte such as 0xE2 would be
        // negative and pass for ASCII below.
        unsigned char c = s[i];
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The lead byte gives the length and the top bits, so the text must be well-formed UTF-8.
        // For E2 86 90, n is 3 and the mask 0x0F leaves 2; adding 6 bits from each of the other
        // two bytes gives 0x86, then 0x2190, the left arrow.
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Rows that hold at least one glyph pixel.
std::pair<int, int> ink_rows(const Image& img) {
    // An image without ink returns {img.h, -1}, which makes bottom - top + 1 zero or negative.
    int top = img.h, bottom = -1;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.rgba[(size_t(y) * img.w + x) * 4 + 3]) top = std::min(top, y), bottom = std::max(bottom, y);
    return {top, bottom};
}

class FontFiles : public ::testing::Test {
protected:
    // Must stay declared before the ids, whose initialisers call add on it.
    FontSet fonts;
    FontId en = fonts.add(font_path("dat1"), 6);
    FontId zh = fonts.add(font_path("dat2"), 8);
};

TEST_F(FontFiles, HoldEveryCharacterTheGameDraws) {
    // Key names on the settings pages and every Latin text: printable ASCII and the arrows.
    std::string latin = "\xE2\x86\x90\xE2\x86\x91\xE2\x86\x92\xE2\x86\x93";
    for (char c = ' '; c <= '~'; ++c) latin += c;
    for (char32_t c : code_points(latin))
        EXPECT_TRUE(fonts.has_glyph(en, c)) << "dat1 lacks U+" << std::hex << unsigned(c);
    for (const char* t : chinese_texts)
        for (char32_t c : code_points(t))
            EXPECT_TRUE(fonts.has_glyph(zh, c)) << "dat2 lacks U+" << std::hex << unsigned(c) << " of " << t;
}

TEST_F(FontFiles, GlyphsFitTheirRows) {
    // Menus stand 12 pixels apart; the heads-up display's rows 9.
    for (const char* t : chinese_texts) {
        auto [top, bottom] = ink_rows(fonts.render(zh, t));
        EXPECT_LE(bottom - top + 1, 12) << t;
    }
    auto [top, bottom] = ink_rows(fonts.render(en, "Lv 0123456789 Leave Dead gjpqy"));
    EXPECT_LE(bottom - top + 1, 9);
}

TEST_F(FontFiles, RenderHardEdgedWhite) {
    for (FontId f : {en, zh}) {
        Image img = fonts.render(f, f == en ? "PAUSE Death:3" : "继续游戏");
        ASSERT_GT(img.w, 0);
        int ink = 0;
        for (size_t i = 0; i < img.rgba.size(); i += 4) {
            uint8_t a = img.rgba[i + 3];
            // Alpha is all or nothing, so glyph edges are not smoothed.
            ASSERT_TRUE(a == 0 || a == 255);
            if (a) {
                ++ink;
                EXPECT_EQ(img.rgba[i], 255);
            }
        }
        EXPECT_GT(ink, 20);
    }
    // An empty text and an id that was never added both give an image of no width instead of an
    // error.
    EXPECT_EQ(fonts.render(en, "").w, 0);
    EXPECT_EQ(fonts.render(FontId{7}, "x").w, 0);
}

TEST(FontErrors, MissingOrBrokenFileIsNamed) {
    FontSet fonts;
    std::string missing = font_path("no-such-font");
    // Caught by hand because the message must contain the path, which EXPECT_THROW does not check.
    try {
        fonts.add(missing, 6);
        FAIL() << "no error";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    std::string broken = font_path("broken-font-file");
    // The temporary stream closes at the end of this statement, so the text is on disk before add
    // reads it.
    std::ofstream(broken) << "not a font at all";
    try {
        fonts.add(broken, 6);
        FAIL() << "no error";
    } catch (const FontError& e) {
        EXPECT_NE(std::string(e.what()).find(broken), std::string::npos) << e.what();
    }
    std::filesystem::remove(broken);
    EXPECT_THROW(fonts.add(std::string(TENEBRIX_BINARY_DIR), 6), FontError);  // a folder
}

TEST(FontErrors, RelativeNamesAreLookedUpInTheFontFolder) {
    // By default beside the executable: the tests' sits in the build folder, with dat1.
    FontSet fonts;
    // Compared as paths, so a doubled separator makes no difference.
    EXPECT_EQ(std::filesystem::path(fonts.path_of("dat1")), std::filesystem::path(font_path("dat1")));
    EXPECT_NO_THROW(fonts.add("dat1", 6));
    fonts.set_folder("/nonexistent-fonts");
    EXPECT_EQ(fonts.path_of("dat1"), "/nonexistent-fonts/dat1");
    EXPECT_EQ(fonts.path_of(font_path("dat2")), font_path("dat2"));  // absolute stays
    // The same name loaded before the folder changed; add looks it up anew.
    EXPECT_THROW(fonts.add("dat1", 6), FontError);
}

class TextDrawing : public ::testing::Test {
protected:
    TextDrawing() : scope_(rt_) {
        rt_.renderer = &r_;
        en_ = font_add("dat1", 6);
        zh_ = font_add("dat2", 8);
    }
    // Frame columns and rows holding text pixels (anything not the black background).
    struct Box {
        // Starts inside out, so the first ink pixel sets all four sides; r and b are inclusive,
        // and r stays -1 when nothing was drawn.
        int l = 1 << 30, t = 1 << 30, r = -1, b = -1;
    };
    Box ink() const {
        Box box;
        auto px = r_.pixels();
        for (int y = 0; y < frame_height; ++y)
            for (int x = 0; x < frame_width; ++x) {
                const uint8_t* p = &px[(size_t(y) * frame_width + x) * 4];
                if (p[0] | p[1] | p[2])
                    box.l = std::min(box.l, x), box.r = std::max(box.r, x), box.t = std::min(box.t, y),
                    box.b = std::max(box.b, y);
            }
        return box;
    }
    // Starts a fresh black frame each time, so the box covers this text alone. The pixels are read
    // only after end_frame.
    Box draw(FontId f, HAlign h, double x, double y, const char* text, double scale, uint32_t colour = 0xFFFFFF) {
        r_.begin_frame(0);
        r_.begin_gui();
        draw_set_font(f);
        draw_set_halign(h);
        draw_text_transformed_color(x, y, text, scale, scale, 0, colour, colour, colour, colour, 1);
        r_.end_frame();
        return ink();
    }
    // The order matters: scope_ is built from rt_, and being last of the three it is destroyed
    // first, while the runtime and renderer still exist.
    Renderer r_;
    Runtime rt_;
    RuntimeScope scope_;
    FontId en_, zh_;
};

TEST_F(TextDrawing, OnlyTheTextColourAndBackgroundAppear) {
    // 65280 is 0x00FF00, pure green.
    draw(zh_, fa_center, 200, 112, "继续游戏", 1, 65280);
    auto px = r_.pixels();
    int lime = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        bool black = !px[i] && !px[i + 1] && !px[i + 2];
        bool green = !px[i] && px[i + 1] == 255 && !px[i + 2];
        ASSERT_TRUE(black || green) << "blended pixel at " << i / 4;
        lime += green;
    }
    // Font pixels are whole 3 x 3 blocks.
    EXPECT_EQ(lime % 9, 0);
    EXPECT_GT(lime, 0);
}

TEST_F(TextDrawing, AlignmentAndScale) {
    Box left = draw(en_, fa_left, 100, 50, "PAUSE", 1);
    // x = 100 lands on frame column 300; the slack of 3 is one font pixel.
    EXPECT_GE(left.l, 300);
    EXPECT_LE(left.l, 303);
    EXPECT_GE(left.t, 150);
    int width = left.r - left.l + 1;

    Box centred = draw(en_, fa_center, 200, 48, "PAUSE", 2);
    // At scale 2 a font pixel covers 6 frame pixels, hence the tolerance.
    EXPECT_NEAR(centred.r - centred.l + 1, 2 * width, 6);
    EXPECT_NEAR((centred.l + centred.r + 1) / 2.0, 600, 6);

    Box right = draw(en_, fa_right, 200, 48, "PAUSE", 1);
    EXPECT_LE(right.r, 600);
    EXPECT_GE(right.r, 590);
}

TEST_F(TextDrawing, TurnedTextTurnsAboutItsPosition) {
    r_.begin_frame(0);
    r_.begin_gui();
    draw_set_font(en_);
    draw_set_halign(fa_left);
    draw_text_transformed_color(200, 120, "THE END", 1, 1, 90, 255, 255, 255, 255, 1);
    r_.end_frame();
    Box b = ink();
    // Counter-clockwise by 90: the line runs upwards from the position.
    EXPECT_GT(b.b - b.t, b.r - b.l);
    // The position (200, 120) is frame column 600, row 360. Text that had turned clockwise would
    // run below that row.
    EXPECT_LE(b.b, 360 + 3);
    EXPECT_GE(b.l, 600 - 3);
}

}  // namespace
}  // namespace tb
