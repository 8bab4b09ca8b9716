#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "platform/draw.h"
#include "platform/runtime.h"
#include "platform/window.h"

namespace tb {
namespace {

// With SDL's dummy video driver a window exists without a display.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// A window with the renderer showing its frames there, as in play.
struct Shown {
    Window window{"test"};
    Renderer renderer;
    Runtime rt;
    std::unique_ptr<RuntimeScope> scope;
    Shown() {
        rt.renderer = &renderer;
        scope = std::make_unique<RuntimeScope>(rt);
        renderer.attach_window(&window);
    }
    ~Shown() { renderer.attach_window(nullptr); }
};

TEST_F(WindowTest, FollowsTheGamesSizeAndShowsFrames) {
    Shown shown;
    Window& window = shown.window;
    Renderer& renderer = shown.renderer;
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdl_window(), &w, &h);
    EXPECT_EQ(w, 1200);
    EXPECT_EQ(h, 720);

    window_set_size(800, 480);
    SDL_GetWindowSize(window.sdl_window(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 480);
    window_center();
    display_reset(0, true);

    renderer.begin_frame(0x00FF00);
    renderer.end_frame();  // presents into the window
    renderer.begin_frame(0x00FF00);
    renderer.end_frame();
    EXPECT_EQ(renderer.pixels()[1], 255);  // the frame itself is unchanged by showing it
}

TEST(Letterbox, KeepsTheFramesShapeWithBarsOnlyWhenTheWindowsDiffers) {
    struct Case {
        int ww, wh;
        SDL_Rect shown;
    };
    // clang-format off
    const Case cases[] = {
        {1200, 720, {0, 0, 1200, 720}},   {800, 480, {0, 0, 800, 480}},   {1600, 960, {0, 0, 1600, 960}},
        {1200, 800, {0, 40, 1200, 720}},  {1600, 720, {200, 0, 1200, 720}}, {400, 400, {0, 80, 400, 240}},
        {401, 240, {0, 0, 400, 240}},     {0, 720, {0, 0, 0, 720}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ww) + "x" + std::to_string(c.wh));
        const SDL_Rect r = letterbox(1200, 720, c.ww, c.wh);
        EXPECT_EQ(r.x, c.shown.x);
        EXPECT_EQ(r.y, c.shown.y);
        EXPECT_EQ(r.w, c.shown.w);
        EXPECT_EQ(r.h, c.shown.h);
    }
}

// What the window's own surface holds after a frame was shown: the frame's pixels,
// at its size copied, else stretched between black bars.
TEST_F(WindowTest, ShowsTheFramesPixelsInTheWindowsSurface) {
    Shown shown;
    Window& window = shown.window;
    Renderer& renderer = shown.renderer;
    auto shown_at = [&](int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(window.sdl_window());
        EXPECT_NE(s, nullptr);
        Uint8 r = 0, g = 0, b = 0;
        const auto* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + size_t(x) * 4), s->format, &r, &g, &b);
        return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    };
    auto draw = [&] {
        // Blue-green-red clear colour, a red square near the top left corner.
        renderer.begin_frame(0x00FF00);
        renderer.begin_gui();
        draw_rectangle_color(10, 10, 19, 19, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, false);
        renderer.end_frame();
    };
    draw();
    auto px = renderer.pixels();
    for (int y : {0, 29, 30, 59, 60, 719})
        for (int x : {0, 29, 30, 59, 60, 1199}) {
            const uint8_t* p = &px[(size_t(y) * 1200 + x) * 4];
            EXPECT_EQ(shown_at(x, y), uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]) << x << "," << y;
        }
    EXPECT_EQ(shown_at(45, 45), 0xFF0000u);

    window_set_size(1200, 800);  // 40 rows of bar above and below
    draw();
    EXPECT_EQ(shown_at(600, 0), 0u);
    EXPECT_EQ(shown_at(600, 39), 0u);
    EXPECT_EQ(shown_at(600, 40), 0x00FF00u);
    EXPECT_EQ(shown_at(45, 85), 0xFF0000u);
    EXPECT_EQ(shown_at(600, 759), 0x00FF00u);
    EXPECT_EQ(shown_at(600, 760), 0u);

    window_set_size(600, 360);  // the same shape, half the size
    draw();
    EXPECT_EQ(shown_at(0, 0), 0x00FF00u);
    EXPECT_EQ(shown_at(22, 22), 0xFF0000u);
    EXPECT_EQ(shown_at(599, 359), 0x00FF00u);
}

}  // namespace
}  // namespace tb
