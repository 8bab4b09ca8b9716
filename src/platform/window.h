// The game's window in a windowed run. It only shows frames the Renderer has
// finished; nothing is drawn through it, so what it shows is what a headless run
// computes. The main loop paces the steps itself: vertical sync only keeps the
// picture from tearing.
#pragma once
#include <cstdint>
#include <string>

#include "platform/error.h"

struct SDL_Surface;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace tb {

class WindowError : public RunnerError {
public:
    using RunnerError::RunnerError;
};

class Window {
public:
    // Needs SDL's video subsystem started. Throws WindowError when no window can be opened.
    explicit Window(const std::string& title, int w = 1200, int h = 720);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void set_size(int w, int h);
    void center();
    void set_vsync(bool on);
    // Shows a finished frame stretched over the window, nearest neighbour.
    void present(const SDL_Surface& frame);

    SDL_Window* sdl_window() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int tex_w_ = 0, tex_h_ = 0;
    uint32_t tex_format_ = 0;
};

}  // namespace tb
