/*
 * Draws text, sprites and full-view fills through a real renderer and checks them both in the
 * renderer's record of drawn texts and in the finished pixels. A Canvas ties the renderer and the
 * input devices to a core world. A drawing test places the camera if it needs to, calls begin,
 * draws, and calls end_frame before it reads pixels. The window size test feeds key states through
 * the same Canvas, while the number formatting test needs none.
 */
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include "core/camera.h"
#include "core/common.h"
#include "core_fixture.h"
#include "platform/input.h"

using namespace tb;
using namespace tb::test;

namespace {

using Rgba = std::array<uint8_t, 4>;
constexpr Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
// Colours passed to drawing calls carry blue in the high byte and red in the low one, so 0x302010
// reads back from the frame as red 0x10, green 0x20, blue 0x30. The two constants must change
// together.
constexpr uint32_t back_bgr = 0x302010;
constexpr Rgba back{0x10, 0x20, 0x30, 255};
constexpr int spr_rgb = 10;  // 3 x 1: red, green, blue, origin on the green pixel

std::string font_path(const char* name) { return std::string(TENEBRIX_BINARY_DIR) + "/" + name; }

// A drawing world: the core fixture with a renderer and the game's two fonts.
struct Canvas {
    // Declared before the fixture because the fixture's runtime keeps plain pointers to both
    // devices. Members are destroyed in reverse order, so the devices outlive the world that
    // points at them.
    Renderer renderer;
    InputDevices input;
    CoreFixture f;
    FontId en, zh;

    Canvas() {
        f.rt.renderer = &renderer;
        f.rt.input = &input;
        SpriteAsset s;
        s.number = spr_rgb;
        s.name = "spr_rgb";
        s.width = 3;
        s.height = 1;
        s.xorigin = 1;
        s.frames.push_back(Image{3, 1, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255}});
        f.sprite(std::move(s));
        en = font_add(font_path("dat1"), 6);
        zh = font_add(font_path("dat2"), 8);
        text_fonts() = {en, zh};
    }
    // Reads the camera when called, so a test that moves the view must do so before begin.
    void begin() {
        renderer.begin_frame(back_bgr);
        renderer.set_view(cam_x(), cam_y(), view_w, view_h);
    }
    // One room or GUI unit is 3 x 3 frame pixels.
    Rgba unit(int ux, int uy) const {
        // Samples the top left frame pixel of the unit's 3 x 3 block, four bytes to a pixel: unit
        // (2, 1) is read at column 6 of row 3.
        auto px = renderer.pixels();
        size_t i = (size_t(uy * 3) * frame_width + ux * 3) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    // Both corners are included, so 17..23 by 28..32 covers 7 * 5 = 35 units.
    int units_of(Rgba c, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += unit(x, y) == c;
        return n;
    }
};

}  // namespace

TEST(Text, DefaultsAreLeftWhitePlainInTheLatinFont) {
    Canvas c;
    c.begin();
    // A leftover right alignment, which the call below has to replace with its own default.
    draw_set_halign(fa_right);
    show_en_text(10, 20, "PAUSE");
    c.renderer.end_frame();
    EXPECT_EQ(c.renderer.font(), c.en);
    EXPECT_EQ(c.renderer.halign(), fa_left);
    ASSERT_EQ(c.renderer.texts().size(), 1u);
    EXPECT_EQ(c.renderer.texts()[0], (DrawnText{"PAUSE", 10, 20, c_white, false}));
    // Left-aligned and unscaled: the ink starts at x and fits one line of the font.
    EXPECT_GT(c.units_of(white, 10, 20, 40, 30), 10);
    // Right-aligned or centred text would have put ink left of x = 10.
    EXPECT_EQ(c.units_of(white, 0, 10, 9, 40), 0);
}

TEST(Text, ChineseTextTakesItsFontAlignmentAndColour) {
    Canvas c;
    c.begin();
    // 65535 is 0x00FFFF: red and green full, blue zero, hence the yellow looked for below.
    show_zh_text(200, 100, "继续游戏", fa_center, 65535, 2, 2);
    c.renderer.end_frame();
    EXPECT_EQ(c.renderer.font(), c.zh);
    EXPECT_EQ(c.renderer.halign(), fa_center);
    EXPECT_EQ(c.renderer.texts()[0], (DrawnText{"继续游戏", 200, 100, 65535, false}));
    const Rgba yellow{255, 255, 0, 255};
    EXPECT_GT(c.units_of(yellow, 150, 100, 199, 130), 0);  // centred: ink on both sides of x
    EXPECT_GT(c.units_of(yellow, 200, 100, 250, 130), 0);
}

TEST(Text, ShadowCopiesAreOffsetByTheScale) {
    Canvas c;
    c.begin();
    c.renderer.begin_gui();
    // At scale 2 the three shadows lie 2 units right, 2 down, and both. The text itself comes last
    // so that it covers them. The unscaled call after it shifts by 1 instead.
    show_en_shadow_text(50, 60, "Lv", fa_left, 255, c_black, 2, 2, 90);
    show_zh_shadow_text(10, 10, "返回");
    c.renderer.end_frame();
    // clang-format off
    const std::vector<DrawnText> want = {
        {"Lv", 52, 60, 0, true}, {"Lv", 50, 62, 0, true}, {"Lv", 52, 62, 0, true}, {"Lv", 50, 60, 255, true},
        {"返回", 11, 10, 0, true}, {"返回", 10, 11, 0, true}, {"返回", 11, 11, 0, true}, {"返回", 10, 10, c_white, true},
    };
    // clang-format on
    EXPECT_EQ(c.renderer.texts(), want);
    EXPECT_EQ(c.renderer.font(), c.zh);
}

TEST(Drawing, DrawSprFlipsAndFadesWithItsInstance) {
    Canvas c;
    Instance& self = *c.f.w().create(n_mover, 0, 0);
    c.begin();
    // Mirroring turns about the left edge of the origin pixel, not its centre. Unflipped, red,
    // green and blue would fill columns 19, 20 and 21; flipped, they fill 20, 19 and 18.
    self.image_xscale = -1;
    draw_spr(self, spr_rgb, 0, 20, 20);
    self.image_xscale = 1;
    self.image_alpha = 0;
    draw_spr(self, spr_rgb, 0, 20, 30);
    c.renderer.end_frame();
    EXPECT_EQ(c.unit(20, 20), red);
    EXPECT_EQ(c.unit(19, 20), green);
    EXPECT_EQ(c.unit(18, 20), blue);
    // At opacity 0 the whole area around the second sprite must still show the background.
    EXPECT_EQ(c.units_of(back, 17, 28, 23, 32), 7 * 5);
}

TEST(Drawing, DrawBlackDimsTheGuiAndLeavesTheOpacityAtOne) {
    Canvas c;
    c.begin();
    c.renderer.begin_gui();
    draw_set_alpha(0.4);
    draw_black(0);  // nothing, and the opacity stays as it was
    EXPECT_DOUBLE_EQ(c.renderer.alpha(), 0.4);
    draw_black(0.7);
    EXPECT_DOUBLE_EQ(c.renderer.alpha(), 1);
    c.renderer.end_frame();
    // Black at 0.7 leaves 0.3 of each channel: 16, 32 and 48 become 5, 10 and 14. The earlier
    // opacity of 0.4 must not weaken it, and the tolerance of 2 allows for blending's rounding.
    auto dim = [](uint8_t v) { return int(std::lround(v * 0.3)); };
    for (auto [x, y] : {std::pair{0, 0}, {399, 239}, {200, 120}}) {
        const Rgba got = c.unit(x, y);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], dim(back[i]), 2) << x << "," << y;
    }
}

TEST(Drawing, DrawViewCoversTheViewInRoomCoordinates) {
    Canvas c;
    // The fill has to follow the camera. Anchored at room (0, 0) it would end at unit (299, 189)
    // and miss the far corner checked below, which is room point (499, 289).
    cam_set_pos(100, 50);
    c.begin();
    draw_view(1, 255);
    c.renderer.end_frame();
    EXPECT_EQ(c.unit(0, 0), red);
    EXPECT_EQ(c.unit(399, 239), red);
}

TEST(WindowSize, FunctionKeysSizeTheWindowOnTheirPressOnly) {
    Canvas c;
    c.input.set_key(112, true);  // F1 and F3 together: F1 wins
    c.input.set_key(114, true);
    // begin_step turns the key states set so far into presses, so keys have to be set before it
    // and window_size called after it.
    c.input.begin_step();
    window_size();
    EXPECT_EQ(c.renderer.window_width(), 400);
    EXPECT_EQ(c.renderer.window_height(), 240);
    c.input.set_key(113, true);
    c.input.begin_step();  // F1 and F3 held, F2 new
    window_size();
    EXPECT_EQ(c.renderer.window_width(), 800);
    c.input.begin_step();  // all held, none new
    window_size();
    // If held keys counted, F1 would have brought the width back to 400.
    EXPECT_EQ(c.renderer.window_width(), 800);
    c.input.release_all_keys();
    c.input.set_key(115, true);
    c.input.begin_step();
    window_size();
    EXPECT_EQ(c.renderer.window_width(), 1600);
    EXPECT_EQ(c.renderer.window_height(), 960);
}

TEST(Text, NumString) {
    // The digit count is a minimum: 123 is not cut to two digits. A fraction comes out with two
    // decimals and no leading zero, as 1.5 does.
    const std::tuple<double, int, std::string> cases[] = {{8, 2, "08"}, {5, 3, "005"}, {123, 2, "123"},
                                                          {0, 2, "00"}, {50, 2, "50"}, {1.5, 2, "1.50"}};
    for (const auto& [n, digits, want] : cases) EXPECT_EQ(num_string(n, digits), want) << n;
}
