// The game's window in a windowed run. It only shows frames the Renderer has
// finished; nothing is drawn through it, so what it shows is what a headless run
// computes. The main loop paces the steps itself.
#pragma once
#include <cstdint>
#include <string>

#include "platform/error.h"

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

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
    // Shows a finished frame stretched over the window, nearest neighbour, its shape
    // kept with black bars in a window of another shape.
    void present(const SDL_Surface& frame);

    SDL_Window* sdl_window() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
};

// Where a frame of fw x fh shows in a window of ww x wh: stretched over all of it when
// the shapes agree, else as large as fits, centred, the rest left to bars.
SDL_Rect letterbox(int fw, int fh, int ww, int wh);

}  // namespace tb
