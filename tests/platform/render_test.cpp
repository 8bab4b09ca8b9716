#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/draw.h"
#include "platform/instance.h"
#include "platform/runtime.h"

namespace tb {
namespace {

using Rgba = std::array<uint8_t, 4>;
constexpr Rgba R{255, 0, 0, 255}, G{0, 255, 0, 255}, B{0, 0, 255, 255}, W{255, 255, 255, 255}, T{0, 0, 0, 0};
constexpr uint32_t white = 0xFFFFFF;
// Clear colour of the test scenes: dark blue-grey, blue-green-red order.
constexpr uint32_t back_bgr = 0x302010;
constexpr Rgba back{0x10, 0x20, 0x30, 255};

std::string font_path(const char* name) { return std::string(TENEBRIX_BINARY_DIR) + "/" + name; }

Image image(int w, int h, std::initializer_list<Rgba> px) {
    Image img{w, h, {}};
    for (const Rgba& p : px) img.rgba.insert(img.rgba.end(), p.begin(), p.end());
    return img;
}

// Sprites of the scenes, by number:
//  1: 2 x 2, red green / blue white, origin top-left;
//  2: 3 x 1, red green blue, origin on the green pixel (1, 0);
//  3: two frames of 1 x 1, red then green;
//  4: 2 x 1, white then transparent.
class RenderTest : public ::testing::Test {
protected:
    RenderTest() : scope_(rt_) {
        assets_.sprites.resize(5);
        add(1, 0, 0, {image(2, 2, {R, G, B, W})});
        add(2, 1, 0, {image(3, 1, {R, G, B})});
        add(3, 0, 0, {image(1, 1, {R}), image(1, 1, {G})});
        add(4, 0, 0, {image(2, 1, {W, T})});
        rt_.assets = &assets_;
        rt_.renderer = &renderer_;
    }
    void add(int n, int xo, int yo, std::vector<Image> frames) {
        SpriteAsset& s = assets_.sprites[n];
        s.number = n;
        s.width = frames[0].w;
        s.height = frames[0].h;
        s.xorigin = xo;
        s.yorigin = yo;
        s.frames = std::move(frames);
    }
    void begin() {
        renderer_.begin_frame(back_bgr);
        renderer_.set_view(0, 0, 400, 240);
    }
    Rgba at(int x, int y) const {
        auto px = renderer_.pixels();
        size_t i = (size_t(y) * frame_width + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    // The colour of one room/GUI unit (3 x 3 frame pixels), checked to be uniform.
    Rgba unit(int ux, int uy) const {
        Rgba c = at(ux * 3, uy * 3);
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 3; ++dx) EXPECT_EQ(at(ux * 3 + dx, uy * 3 + dy), c) << "unit " << ux << "," << uy;
        return c;
    }
    // Every channel within tol of the colour wanted, for blends that round.
    static void near(Rgba got, Rgba want, int tol = 2) {
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], tol) << "channel " << i;
    }

    Assets assets_;
    Renderer renderer_;
    Runtime rt_;
    RuntimeScope scope_;
};

TEST_F(RenderTest, SpriteIsScaledThreeTimesByNearestNeighbour) {
    begin();
    draw_sprite(1, 0, 10, 20);
    renderer_.end_frame();
    EXPECT_EQ(unit(10, 20), R);
    EXPECT_EQ(unit(11, 20), G);
    EXPECT_EQ(unit(10, 21), B);
    EXPECT_EQ(unit(11, 21), W);
    EXPECT_EQ(unit(9, 20), back);
    EXPECT_EQ(unit(12, 21), back);
    EXPECT_EQ(unit(10, 22), back);
}

// Pictures the rooms left behind give their copies back once the copies hold
// more than the budget; what the present frame draws keeps them, and still shows.
TEST_F(RenderTest, CopiesOfPicturesNotDrawnGoBackOnceOverTheBudget) {
    const int big = 240;  // 720 x 720 pixels once magnified: 2 MiB a copy
    const int first = int(assets_.sprites.size());
    const int count = int(Renderer::texture_budget_bytes() / (size_t(big) * 3 * big * 3 * 4)) + 4;
    assets_.sprites.resize(first + count);
    for (int i = 0; i < count; ++i) {
        Image img{big, big, {}};
        for (int p = 0; p < big * big; ++p) img.rgba.insert(img.rgba.end(), {uint8_t(i), 0, 0, 255});
        add(first + i, 0, 0, {img});
    }
    size_t most = 0;
    for (int i = 0; i < count; ++i) {  // a room each: one picture a frame
        begin();
        draw_sprite(1, 0, 300, 200);  // drawn every frame: kept throughout
        draw_sprite(first + i, 0, 0, 0);
        renderer_.end_frame();
        most = std::max(most, renderer_.texture_bytes());
        EXPECT_EQ(unit(300, 200), R);
        EXPECT_EQ(unit(5, 5), (Rgba{uint8_t(i), 0, 0, 255})) << "picture " << i;
    }
    EXPECT_LE(most, Renderer::texture_budget_bytes() + size_t(big) * 3 * big * 3 * 4 + (1 << 20));
    begin();
    draw_sprite(first, 0, 0, 0);  // given back: made again when drawn
    renderer_.end_frame();
    EXPECT_EQ(unit(5, 5), (Rgba{0, 0, 0, 255}));
}

TEST_F(RenderTest, DrawPhaseFollowsTheView) {
    renderer_.begin_frame(back_bgr);
    renderer_.set_view(100, 50, 400, 240);
    draw_sprite(1, 0, 110, 70);
    renderer_.end_frame();
    EXPECT_EQ(unit(10, 20), R);
    EXPECT_EQ(unit(11, 21), W);

    // A half-size view doubles the magnification.
    renderer_.begin_frame(back_bgr);
    renderer_.set_view(0, 0, 200, 120);
    draw_sprite(1, 0, 10, 20);
    renderer_.end_frame();
    EXPECT_EQ(at(60, 120), R);
    EXPECT_EQ(at(65, 125), R);
    EXPECT_EQ(at(66, 120), G);
    EXPECT_EQ(at(60, 126), B);
}

// Where each pixel of sprite 2 (red green blue, origin on green) lands, drawn at
// (20, 20): mirrored about the origin by negative scales, turned counter-clockwise.
struct TransformCase {
    const char* name;
    double xscale, yscale, rot;
    std::array<std::pair<int, int>, 3> units;  // red, green, blue
};

TEST_F(RenderTest, MirrorAndRotationAboutTheOrigin) {
    // clang-format off
    const TransformCase cases[] = {
        {"plain", 1, 1, 0, {{{19, 20}, {20, 20}, {21, 20}}}},
        {"mirrored", -1, 1, 0, {{{20, 20}, {19, 20}, {18, 20}}}},
        {"upside down", 1, -1, 0, {{{19, 19}, {20, 19}, {21, 19}}}},
        {"doubled", 2, 1, 0, {{{18, 20}, {20, 20}, {22, 20}}}},
        {"turned 90", 1, 1, 90, {{{20, 20}, {20, 19}, {20, 18}}}},
        {"turned 180", 1, 1, 180, {{{20, 19}, {19, 19}, {18, 19}}}},
        {"turned -90", 1, 1, -90, {{{19, 19}, {19, 20}, {19, 21}}}},
        {"mirrored, turned 90", -1, 1, 90, {{{20, 19}, {20, 20}, {20, 21}}}},
    };
    // clang-format on
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        begin();
        draw_sprite_ext(2, 0, 20, 20, c.xscale, c.yscale, c.rot, white, 1);
        renderer_.end_frame();
        EXPECT_EQ(unit(c.units[0].first, c.units[0].second), R);
        EXPECT_EQ(unit(c.units[1].first, c.units[1].second), G);
        EXPECT_EQ(unit(c.units[2].first, c.units[2].second), B);
    }
}

TEST_F(RenderTest, DrawSelfUsesTheInstancesImageVariables) {
    Instance inst;
    inst.sprite_index = 2;
    inst.x = 20;
    inst.y = 20;
    inst.image_xscale = -1;
    inst.image_blend = 0x00FFFF;  // yellow: blue goes
    begin();
    inst.draw_self();
    inst.sprite_index = 3;
    inst.image_index = 1.5;
    inst.x = 30;
    inst.image_xscale = 1;
    inst.image_blend = 0xFFFFFF;
    inst.image_alpha = 0;
    inst.draw_self();  // invisible
    inst.y = 30;
    inst.image_alpha = 1;
    inst.draw_self();
    renderer_.end_frame();
    EXPECT_EQ(unit(20, 20), R);
    EXPECT_EQ(unit(19, 20), G);
    EXPECT_EQ(unit(18, 20), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(unit(30, 20), back);
    EXPECT_EQ(unit(30, 30), G);
}

TEST_F(RenderTest, SubimageWrapsModuloFrameCount) {
    const std::pair<double, Rgba> cases[] = {{0, R}, {1, G}, {1.7, G}, {2, R}, {5, G}, {-1, G}, {-2, R}, {-0.5, G}};
    for (auto [sub, colour] : cases) {
        SCOPED_TRACE(sub);
        begin();
        draw_sprite(3, sub, 5, 5);
        renderer_.end_frame();
        EXPECT_EQ(unit(5, 5), colour);
    }
}

TEST_F(RenderTest, ColourBlendMultipliesAndAlphaMixes) {
    begin();
    draw_sprite_ext(1, 0, 10, 10, 1, 1, 0, 0x00FFFF, 1);  // yellow: takes the blue out
    draw_sprite_ext(4, 0, 20, 10, 1, 1, 0, white, 0.5);
    draw_set_alpha(0.25);
    draw_sprite(4, 0, 30, 10);                         // draw_sprite uses the drawing alpha
    draw_sprite_ext(4, 0, 40, 10, 1, 1, 0, white, 1);  // draw_sprite_ext its own
    draw_set_alpha(1);
    renderer_.end_frame();
    EXPECT_EQ(unit(10, 10), R);
    EXPECT_EQ(unit(11, 10), G);
    EXPECT_EQ(unit(10, 11), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(unit(11, 11), (Rgba{255, 255, 0, 255}));
    near(unit(20, 10), Rgba{0x88, 0x90, 0x98, 255});
    near(unit(30, 10), Rgba{0x4c, 0x58, 0x64, 255});
    EXPECT_EQ(unit(40, 10), W);
    EXPECT_EQ(unit(21, 10), back);  // the transparent pixel leaves the background
}

TEST_F(RenderTest, ShadersPaintSolidColourKeepingAlpha) {
    begin();
    shader_set(sh_red);
    draw_sprite(1, 0, 10, 10);
    draw_sprite(4, 0, 20, 10);
    shader_reset();
    draw_sprite(1, 0, 30, 10);
    shader_set(sh_shadow);
    draw_sprite(1, 0, 40, 10);
    draw_sprite(4, 0, 50, 10);
    shader_reset();
    renderer_.end_frame();
    for (auto [x, y] : {std::pair{10, 10}, {11, 10}, {10, 11}, {11, 11}, {20, 10}}) EXPECT_EQ(unit(x, y), R);
    EXPECT_EQ(unit(21, 10), back);
    EXPECT_EQ(unit(31, 10), G);  // reset: normal colours again
    Rgba shadow = unit(40, 10);
    EXPECT_NE(shadow, R);
    EXPECT_NE(shadow, back);
    for (auto [x, y] : {std::pair{41, 10}, {40, 11}, {41, 11}, {50, 10}}) EXPECT_EQ(unit(x, y), shadow);
    EXPECT_EQ(unit(51, 10), back);
}

// An opaque picture drawn untinted is copied and a clear-or-opaque one takes its
// shader colour into its copy; the same picture drawn otherwise must still blend.
TEST_F(RenderTest, APictureCopiedOnceStillBlendsWhenDrawnSo) {
    begin();
    draw_sprite(1, 0, 10, 10);                            // copied
    draw_sprite_ext(1, 0, 20, 10, 1, 1, 0, white, 0.5);   // half see-through
    draw_sprite_ext(1, 0, 30, 10, 1, 1, 0, 0x00FFFF, 1);  // tinted yellow
    shader_set(sh_red);
    draw_sprite(4, 0, 40, 10);                           // red in its own copy
    draw_sprite_ext(4, 0, 50, 10, 1, 1, 0, white, 0.5);  // red, half see-through
    shader_reset();
    renderer_.end_frame();
    EXPECT_EQ(unit(10, 10), R);
    EXPECT_EQ(unit(11, 11), W);
    near(unit(20, 10), Rgba{0x88, 0x10, 0x18, 255});
    near(unit(21, 11), Rgba{0x88, 0x90, 0x98, 255});
    EXPECT_EQ(unit(31, 10), G);
    EXPECT_EQ(unit(30, 11), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(unit(40, 10), R);
    EXPECT_EQ(unit(41, 10), back);
    near(unit(50, 10), Rgba{0x88, 0x10, 0x18, 255});
    EXPECT_EQ(unit(51, 10), back);
}

// The frame is made from the application surface only when it is looked at;
// whenever that is, it shows the last finished frame.
TEST_F(RenderTest, TheLastFinishedFrameIsWhatIsRead) {
    begin();
    draw_sprite(3, 0, 10, 10);
    renderer_.end_frame();
    begin();
    draw_sprite(3, 1, 20, 10);
    renderer_.begin_gui();  // a Draw GUI that draws nothing
    renderer_.end_frame();
    EXPECT_EQ(unit(10, 10), back);  // the frame before, never read, is gone
    EXPECT_EQ(unit(20, 10), G);

    // Still readable after the application surface changes size.
    begin();
    draw_sprite(3, 0, 30, 10);
    renderer_.end_frame();
    surface_resize(application_surface, 2400, 1440);
    EXPECT_EQ(unit(30, 10), R);

    // A Draw GUI that draws puts it over the application surface.
    begin();
    draw_sprite(1, 0, 40, 10);
    renderer_.begin_gui();
    draw_sprite(3, 1, 40, 10);
    renderer_.end_frame();
    EXPECT_EQ(unit(40, 10), G);
    EXPECT_EQ(unit(41, 10), G);
    EXPECT_EQ(unit(40, 11), B);
}

TEST_F(RenderTest, GuiIsDrawnOverTheApplicationSurfaceInGuiUnits) {
    renderer_.begin_frame(back_bgr);
    renderer_.set_view(1000, 1000, 400, 240);  // the GUI ignores the view
    draw_sprite(1, 0, 1000, 1000);
    renderer_.begin_gui();
    draw_sprite(3, 0, 0, 0);
    draw_sprite(3, 1, 399, 239);
    renderer_.end_frame();
    EXPECT_EQ(unit(0, 0), R);
    EXPECT_EQ(unit(399, 239), G);
    EXPECT_EQ(unit(1, 0), G);  // the application surface's sprite under the GUI
    EXPECT_EQ(unit(1, 1), W);

    // A smaller GUI is stretched further over the same frame.
    renderer_.set_gui_size(200, 120);
    renderer_.begin_frame(back_bgr);
    renderer_.begin_gui();
    draw_sprite(3, 0, 10, 10);
    renderer_.end_frame();
    EXPECT_EQ(at(60, 60), R);
    EXPECT_EQ(at(65, 65), R);
    EXPECT_EQ(at(66, 60), back);
}

TEST_F(RenderTest, RectanglesIncludeTheirCornersAndUseTheDrawingAlpha) {
    begin();
    draw_rectangle_color(10, 10, 12, 11, 255, 255, 255, 255, false);
    draw_rectangle_color(20, 10, 24, 14, 65280, 65280, 65280, 65280, true);
    renderer_.begin_gui();
    draw_set_alpha(0.7);
    draw_rectangle_color(0, 0, 400, 240, 0, 0, 0, 0, false);  // the pause screen's dimming
    draw_set_alpha(1);
    renderer_.end_frame();
    auto dim = [](uint8_t v) { return uint8_t(std::lround(v * 0.3)); };
    auto dimmed = [&](Rgba c) { return Rgba{dim(c[0]), dim(c[1]), dim(c[2]), 255}; };
    near(unit(10, 10), dimmed(R));
    near(unit(12, 11), dimmed(R));
    near(unit(13, 11), dimmed(back));
    near(unit(20, 10), dimmed(G));
    near(unit(24, 14), dimmed(G));
    near(unit(22, 12), dimmed(back));  // outline: hollow inside
    near(unit(0, 0), dimmed(back));
    near(unit(399, 239), dimmed(back));
}

TEST_F(RenderTest, GradientRectangleBlendsItsCorners) {
    begin();
    draw_rectangle_color(0, 0, 99, 99, 255, 65280, 16711680, 16777215, false);
    renderer_.end_frame();
    near(at(0, 0), R, 8);
    near(at(299, 0), G, 8);
    near(at(299, 299), B, 8);
    near(at(0, 299), W, 8);
    near(at(150, 0), Rgba{128, 128, 0, 255}, 16);
    near(at(0, 150), Rgba{255, 128, 128, 255}, 16);
}

TEST_F(RenderTest, ScreenshotHoldsTheApplicationSurfaceWithoutGui) {
    begin();
    draw_sprite(1, 0, 0, 0);
    renderer_.begin_gui();
    draw_sprite(3, 1, 100, 100);  // GUI only: not part of the screenshot
    renderer_.end_frame();

    int shot = sprite_create_from_surface(application_surface, 0, 0, 1200, 720, false, false, 0, 0);
    ASSERT_GE(shot, 0);
    EXPECT_GE(shot, int(assets_.sprites.size()));  // never one of the data's numbers
    const SpriteAsset* s = sprite_asset(shot);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->frames.at(0).w, 1200);
    EXPECT_EQ(s->frames.at(0).h, 720);

    // The pause screen: the screenshot at a third of its size fills the GUI exactly.
    renderer_.begin_frame(0xFF00FF);
    renderer_.begin_gui();
    draw_sprite_ext(shot, 0, 0, 0, 1.0 / 3, 1.0 / 3, 0, white, 1);
    renderer_.end_frame();
    EXPECT_EQ(unit(0, 0), R);
    EXPECT_EQ(unit(1, 1), W);
    EXPECT_EQ(unit(2, 2), back);
    EXPECT_EQ(unit(100, 100), back);
    EXPECT_EQ(unit(399, 239), back);

    int second = sprite_create_from_surface(application_surface, 0, 0, 1200, 720, false, false, 0, 0);
    EXPECT_NE(second, shot);
    sprite_delete(shot);
    EXPECT_EQ(sprite_asset(shot), nullptr);
    EXPECT_NE(sprite_asset(second), nullptr);
    renderer_.begin_frame(back_bgr);
    draw_sprite(shot, 0, 0, 0);  // a deleted sprite draws nothing
    renderer_.end_frame();
    EXPECT_EQ(unit(0, 0), back);
}

TEST_F(RenderTest, ScreenshotAreaIsClippedToTheSurface) {
    begin();
    draw_sprite(1, 0, 0, 0);
    renderer_.end_frame();
    int part = sprite_create_from_surface(application_surface, -3, -3, 9, 9, false, false, 0, 0);
    ASSERT_GE(part, 0);
    EXPECT_EQ(sprite_asset(part)->frames.at(0).w, 6);
    EXPECT_EQ(sprite_create_from_surface(application_surface, 1200, 0, 10, 10, false, false, 0, 0), -1);
    EXPECT_EQ(sprite_create_from_surface(application_surface, 0, 0, 0, 10, false, false, 0, 0), -1);
}

TEST_F(RenderTest, ScreenshotCanDropItsBackgroundColour) {
    begin();
    draw_sprite(1, 0, 0, 0);
    renderer_.end_frame();
    // The bottom-left pixel is background: it and all of its colour turn transparent.
    int shot = sprite_create_from_surface(application_surface, 0, 0, 12, 12, true, false, 0, 0);
    const Image& img = sprite_asset(shot)->frames.at(0);
    auto alpha = [&](int x, int y) { return img.rgba[(size_t(y) * img.w + x) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 255);  // red
    EXPECT_EQ(alpha(5, 5), 255);  // white
    EXPECT_EQ(alpha(6, 0), 0);
    EXPECT_EQ(alpha(11, 11), 0);
}

TEST_F(RenderTest, ResizedApplicationSurfaceStillFillsTheFrame) {
    // Twice the frame's size: each unit is 6 x 6 surface pixels, halved onto the frame.
    surface_resize(application_surface, 2400, 1440);
    EXPECT_EQ(renderer_.surface_width(), 2400);
    begin();
    draw_sprite(1, 0, 10, 20);
    renderer_.end_frame();
    EXPECT_EQ(unit(10, 20), R);
    EXPECT_EQ(unit(11, 21), W);
}

TEST_F(RenderTest, DrawingStateAndDisplaySettings) {
    draw_set_alpha(3);
    EXPECT_EQ(draw_get_alpha(), 1);
    draw_set_alpha(-1);
    EXPECT_EQ(draw_get_alpha(), 0);
    draw_set_alpha(1);

    display_set_gui_size(400, 240);
    EXPECT_EQ(renderer_.gui_width(), 400);
    display_set_gui_size(0, 0);  // nonsense is ignored
    EXPECT_EQ(renderer_.gui_height(), 240);
    display_reset(0, false);
    EXPECT_FALSE(renderer_.vsync());
    display_reset(0, true);
    EXPECT_TRUE(renderer_.vsync());

    const std::array<int, 4> sizes[] = {{400, 240, 400, 240},
                                        {1600, 960, 1600, 960},
                                        {800, 480, 800, 480},
                                        {10, 10, 400, 240},
                                        {5000, 5000, 1600, 960}};
    for (auto [w, h, want_w, want_h] : sizes) {
        window_set_size(w, h);
        EXPECT_EQ(renderer_.window_width(), want_w);
        EXPECT_EQ(renderer_.window_height(), want_h);
    }
    window_center();  // headless: nothing to move, nothing breaks
}

TEST_F(RenderTest, WithoutRendererEverythingIsANoOp) {
    Runtime bare;
    RuntimeScope s(bare);
    draw_sprite(1, 0, 0, 0);
    draw_text_transformed_color(0, 0, "x", 1, 1, 0, white, white, white, white, 1);
    EXPECT_EQ(sprite_create_from_surface(application_surface, 0, 0, 10, 10, false, false, 0, 0), -1);
    EXPECT_EQ(font_add("dat1", 6), FontId::none);
    EXPECT_EQ(draw_get_alpha(), 1);
}

TEST_F(RenderTest, MissingSpriteAndEmptyFramesDrawNothing) {
    begin();
    draw_sprite(-1, 0, 0, 0);
    draw_sprite(99, 0, 0, 0);
    draw_sprite(0, 0, 0, 0);  // a gap in the table
    renderer_.end_frame();
    EXPECT_EQ(unit(0, 0), back);
}

// The scene of the golden frame: every kind of drawing at once.
void draw_scene(Renderer& r, FontId en, FontId zh) {
    r.begin_frame(back_bgr);
    r.set_view(8, 4, 400, 240);
    draw_sprite(1, 0, 18, 14);
    draw_sprite_ext(2, 0, 40, 20, -2, 3, 0, white, 1);
    draw_sprite_ext(2, 0, 60, 30, 4, 2, 30, 0xFF00FF, 0.75);
    shader_set(sh_red);
    draw_sprite_ext(1, 0, 80, 30, 3, 3, 0, white, 1);
    shader_reset();
    shader_set(sh_shadow);
    draw_sprite_ext(1, 0, 100, 30, 3, 3, 0, white, 0.5);
    shader_reset();
    draw_rectangle_color(120, 20, 160, 50, 255, 65280, 16711680, 16777215, false);
    draw_set_font(en);
    draw_set_halign(fa_left);
    draw_text_transformed_color(20, 80, "STAGE 1 CLEAR  Lv 2  \xE2\x86\x90\xE2\x86\x91", 1, 1, 0, white, white, white,
                                white, 1);
    draw_set_halign(fa_center);
    draw_text_transformed_color(200, 100, "THE END", 3, 3, 15, 255, 255, 255, 255, 1);
    r.begin_gui();
    draw_set_alpha(0.7);
    draw_rectangle_color(0, 160, 400, 240, 0, 0, 0, 0, false);
    draw_set_alpha(1);
    draw_set_font(zh);
    draw_text_transformed_color(200, 200, "\xE7\xBB\xA7\xE7\xBB\xAD\xE6\xB8\xB8\xE6\x88\x8F", 1, 1, 0, 65280, 65280,
                                65280, 65280, 1);
    r.end_frame();
}

TEST_F(RenderTest, GoldenFrameIsIdenticalOnEveryRun) {
    FontId en = font_add(font_path("dat1"), 6), zh = font_add(font_path("dat2"), 8);
    draw_scene(renderer_, en, zh);
    uint64_t first = renderer_.frame_hash();
    draw_scene(renderer_, en, zh);  // textures now cached
    EXPECT_EQ(renderer_.frame_hash(), first);

    Renderer other;
    rt_.renderer = &other;
    draw_scene(other, other.font_add(font_path("dat1"), 6), other.font_add(font_path("dat2"), 8));
    EXPECT_EQ(other.frame_hash(), first);
    rt_.renderer = &renderer_;

    // Pinned for the Debian release the game is built on; a change here means the
    // picture changed (look at golden.png).
    constexpr uint64_t golden = 0xb6abe1a9fbbcbc5dull;
    if (first != golden) {
        std::string png = std::string(TENEBRIX_BINARY_DIR) + "/golden.png";
        renderer_.write_png(png);
        ADD_FAILURE() << "frame hash " << std::hex << first << ", picture written to " << png;
    }
}

// --- The cached backdrop ---

// A made-up room backdrop: rows of sprite 1 (opaque) with sprite 4 (half clear) and a
// see-through tint over them, offset from the room's origin by (ox, oy).
struct Backdrop {
    double ox = 0, oy = 0;
    int paints = 0;
    void paint(double x, double y, double w, double h) {
        ++paints;
        for (int ty = int(std::floor((y - oy) / 7)); ty * 7 + oy <= y + h; ++ty)
            for (int tx = int(std::floor((x - ox) / 5)); tx * 5 + ox <= x + w; ++tx) {
                if ((tx + ty) % 3 == 0) continue;  // holes show the clear colour
                draw_sprite((tx * 7 + ty) % 2 ? 1 : 4, 0, ox + tx * 5, oy + ty * 7);
                if (tx % 4 == 0) draw_sprite_ext(1, 0, ox + tx * 5 + 1, oy + ty * 7 + 1, 1, 1, 0, 0x40C080, 0.5);
            }
    }
    Renderer::BackdropPaint painter() {
        return [this](double x, double y, double w, double h) { paint(x, y, w, h); };
    }
    std::vector<Renderer::BackdropPart> key() const { return {{this, ox, oy}}; }
};

TEST_F(RenderTest, BackdropGivesThePixelsOfDrawingItDirectly) {
    struct View {
        double x, y, w, h;
    };
    const View views[] = {{0, 0, 400, 240},          {13.3333333, 7.5, 400, 240},
                          {-41.75, -20.2, 400, 240}, {517.1666, 301.5, 400, 240},
                          {250, 100, 200, 120},      {1023.9, 480.01, 400, 240}};
    for (double off : {0.0, 2.0, -3.0}) {
        Backdrop room{off, off};
        for (const View& v : views) {
            SCOPED_TRACE(testing::Message() << "view " << v.x << "," << v.y << " offset " << off);
            auto frame = [&](bool cached) {
                renderer_.set_backdrop_cache(cached);
                renderer_.begin_frame(back_bgr);
                renderer_.set_view(v.x, v.y, v.w, v.h);
                if (!renderer_.draw_backdrop(room.key(), room.painter())) room.paint(v.x, v.y, v.w, v.h);
                draw_sprite(2, 0, v.x + 30, v.y + 40);  // an instance over it
                renderer_.end_frame();
                return renderer_.frame_hash();
            };
            const uint64_t direct = frame(false);
            EXPECT_EQ(frame(true), direct);
            EXPECT_EQ(frame(true), direct) << "from the pieces already made";
        }
    }
}

// A sky that scrolls at its own pace under fixed tiles: each plane from its own pieces,
// the tiles' clear between them, give the pixels of drawing them; tiles that blend
// (a see-through drawing among them) cannot be kept over another plane.
TEST_F(RenderTest, BackdropPlanesGiveThePixelsOfDrawingThemDirectly) {
    struct Tiles {
        bool tint;
        void paint(double x, double y, double w, double h) const {
            for (int ty = int(std::floor(y / 16)); ty * 16 <= y + h; ++ty)
                for (int tx = int(std::floor(x / 16)); tx * 16 <= x + w; ++tx) {
                    if ((tx + ty) % 3 == 0) continue;                    // holes show the sky
                    draw_sprite(1, 0, tx * 16 + (ty % 2) * 5, ty * 16);  // cells partly covered too
                    if (tint && tx % 4 == 0) draw_sprite_ext(1, 0, tx * 16 + 1, ty * 16 + 1, 1, 1, 0, 0x40C080, 0.5);
                }
        }
    };
    Backdrop sky{0, 0};
    for (bool tint : {false, true}) {
        const Tiles tiles{tint};
        for (double vx : {0.0, 13.3333333, 517.1666, 1031.5}) {
            SCOPED_TRACE(testing::Message() << "view at " << vx << (tint ? ", tinted" : ""));
            const double shift = vx - std::round(vx * 0.25);  // the sky moves a quarter of the view's move
            // clang-format off
            const Renderer::BackdropPlane planes[] = {
                {sky.key(), sky.painter(), shift, 10},
                {{{&tiles, 0, 0}}, [&](double x, double y, double w, double h) { tiles.paint(x, y, w, h); }},
            };
            // clang-format on
            auto frame = [&](bool cached) {
                renderer_.set_backdrop_cache(cached);
                renderer_.begin_frame(back_bgr);
                renderer_.set_view(vx, 20, 400, 240);
                const bool kept = renderer_.draw_backdrop(planes);
                EXPECT_EQ(kept, cached && !tint);
                if (!kept) {
                    sky.ox = shift, sky.oy = 10;
                    sky.paint(vx, 20, 400, 240);
                    sky.ox = sky.oy = 0;
                    tiles.paint(vx, 20, 400, 240);
                }
                draw_sprite(2, 0, vx + 30, 60);  // an instance over it
                renderer_.end_frame();
                return renderer_.frame_hash();
            };
            const uint64_t direct = frame(false);
            EXPECT_EQ(frame(true), direct);
            EXPECT_EQ(frame(true), direct) << "from the pieces already made";
        }
    }
}

TEST_F(RenderTest, BackdropIsDrawnDirectlyWhenTheFrameCannotTakeIt) {
    Backdrop room;
    struct Case {
        const char* name;
        std::function<void(Renderer&)> before;  // after the view is set
        std::vector<Renderer::BackdropPart> key;
    };
    // clang-format off
    const Case cases[] = {
        {"something drawn first", [](Renderer&) { draw_sprite(1, 0, 5, 5); }, room.key()},
        {"a drawing alpha", [](Renderer& r) { r.set_alpha(0.5); }, room.key()},
        {"a shader", [](Renderer& r) { r.set_shader(sh_red); }, room.key()},
        {"a view of no whole scale", [](Renderer& r) { r.set_view(0, 0, 333, 240); }, room.key()},
        {"an offset between room units", [](Renderer&) {}, {{&room, 0, 1.0 / 3.0}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        begin();
        c.before(renderer_);
        EXPECT_FALSE(renderer_.draw_backdrop(c.key, room.painter()));
        EXPECT_EQ(room.paints, 0);
        renderer_.set_alpha(1);
        renderer_.set_shader(std::nullopt);
        renderer_.end_frame();
    }
    // Once drawn, a second backdrop in the same frame is drawn directly.
    begin();
    EXPECT_TRUE(renderer_.draw_backdrop(room.key(), room.painter()));
    EXPECT_FALSE(renderer_.draw_backdrop(room.key(), room.painter()));
    renderer_.end_frame();
}

TEST_F(RenderTest, BackdropPiecesAreMadeOnceAndStayFewWhileScrolling) {
    Backdrop room;
    auto frame = [&](double x, double y, const std::vector<Renderer::BackdropPart>& key) {
        renderer_.begin_frame(back_bgr);
        renderer_.set_view(x, y, 400, 240);
        EXPECT_TRUE(renderer_.draw_backdrop(key, room.painter()));
        renderer_.end_frame();
    };
    frame(0, 0, room.key());
    const int made = room.paints;
    EXPECT_GT(made, 0);
    frame(0, 0, room.key());
    EXPECT_EQ(room.paints, made) << "a still view copies the pieces it has";
    for (int x = 0; x <= 20000; x += 7) frame(x, x / 10.0, room.key());
    // A 400 x 240 view shows at most 5 x 3 pieces; those and a column and a row more stay.
    EXPECT_LE(renderer_.backdrop_pieces(), 23u);
    // Something else shown (another room, a moved layer) starts afresh; so does a new set of assets.
    const int before = room.paints;
    frame(20000, 2000, {{&room, 16, 0}});
    EXPECT_GT(room.paints, before);
    renderer_.forget_textures();
    EXPECT_EQ(renderer_.backdrop_pieces(), 0u);
}

TEST_F(RenderTest, TheClearGivesWayOnlyToAPictureOverTheWholeSurface) {
    assets_.sprites.resize(6);
    add(5, 0, 0, {Image{400, 240, std::vector<uint8_t>(400 * 240 * 4, 255)}});  // opaque white
    struct Case {
        double x, y;
        Rgba corner;  // unit (0, 0) of the next frame
    };
    // The frame before leaves red everywhere; what the clear would have hidden must not show.
    for (const Case& c : {Case{0, 0, W}, Case{1, 0, back}, Case{0, -1, W}, Case{-1, 0, W}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
        begin();
        draw_rectangle_color(0, 0, 399, 239, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, false);
        renderer_.end_frame();
        begin();
        draw_sprite(5, 0, c.x, c.y);
        renderer_.end_frame();
        EXPECT_EQ(unit(0, 0), c.corner);
        EXPECT_EQ(unit(399, 239), c.x < 0 || c.y < 0 ? back : W);
    }
}

// A picture that lands wholly off the surface changes no pixel, yet it was drawn:
// the frame still takes no backdrop after it. One turned onto the surface still shows.
TEST_F(RenderTest, APictureOffTheSurfaceIsDrawnAsNothingIs) {
    assets_.sprites.resize(6);
    add(5, 0, 0, {Image{40, 1, std::vector<uint8_t>(40 * 4, 255)}});  // a white bar
    struct Case {
        const char* name;
        double x, y, rot;
        bool shows;  // white at unit 10 of the column next to x = 5
    };
    // clang-format off
    const Case cases[] = {
        {"left", -40, 10, 0, false},   {"right", 400, 10, 0, false},  {"above", 5, -1, 0, false},
        {"below", 5, 240, 0, false},   {"far off, turned", -5000, -5000, 45, false},
        {"above, turned down onto it", 5, -1, -90, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        begin();
        draw_sprite_ext(5, 0, c.x, c.y, 1, 1, c.rot, 0xFFFFFF, 1);
        Backdrop room;
        EXPECT_FALSE(renderer_.draw_backdrop(room.key(), room.painter()));
        renderer_.end_frame();
        // Turned a quarter clockwise about its top left corner, the bar lies left of it.
        EXPECT_EQ(at(4 * 3 + 1, 10 * 3 + 1), c.shows ? W : back);
        if (!c.shows) {
            for (auto [x, y] : {std::pair{0, 0}, {399, 0}, {0, 239}, {399, 239}, {5, 0}, {5, 239}})
                EXPECT_EQ(unit(x, y), back) << x << "," << y;
        }
    }
}

TEST_F(RenderTest, TextsOfTheFrameAreListed) {
    FontId en = font_add(font_path("dat1"), 6);
    renderer_.begin_frame(back_bgr);
    draw_set_font(en);
    draw_text_transformed_color(5, 6, "Dead", 1, 1, 0, 255, 255, 255, 255, 1);
    renderer_.begin_gui();
    draw_text_transformed_color(200, 48, "PAUSE", 2, 2, 0, white, white, white, white, 1);
    renderer_.end_frame();
    ASSERT_EQ(renderer_.texts().size(), 2u);
    EXPECT_EQ(renderer_.texts()[0], (DrawnText{"Dead", 5, 6, 255, false}));
    EXPECT_EQ(renderer_.texts()[1], (DrawnText{"PAUSE", 200, 48, white, true}));
    renderer_.begin_frame(back_bgr);
    EXPECT_TRUE(renderer_.texts().empty());
}

TEST_F(RenderTest, WritesThePictureAsPng) {
    begin();
    draw_sprite(1, 0, 0, 0);
    renderer_.end_frame();
    std::string path = std::string(TENEBRIX_BINARY_DIR) + "/render_test_frame.png";
    ASSERT_TRUE(renderer_.write_png(path));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer_.write_png("/nonexistent-folder/frame.png"));
}

}  // namespace
}  // namespace tb
