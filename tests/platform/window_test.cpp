#include <gtest/gtest.h>

#include <SDL.h>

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

TEST_F(WindowTest, FollowsTheGamesSizeAndShowsFrames) {
    Window window("test");
    Renderer renderer;
    Runtime rt;
    rt.renderer = &renderer;
    RuntimeScope scope(rt);
    renderer.attach_window(&window);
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
    renderer.attach_window(nullptr);
}

}  // namespace
}  // namespace tb
