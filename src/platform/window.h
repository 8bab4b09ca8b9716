// The game's window in a windowed run. It only shows frames the Renderer has
// finished; nothing is drawn through it, so what it shows is what a headless run
// computes. The main loop paces the steps itself.
#pragma once
#include <cstdint>
#include <functional>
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
    // Shows a w x h picture of 4-byte pixels in `format` that `fill` writes straight
    // into the window's rows (at `pitch` bytes apart): no copy of its own. False, and
    // nothing shown, when the window needs it stretched or converted, or `fill` fails.
    using RowFill = std::function<bool(void* pixels, int pitch)>;
    bool show_rows(int w, int h, uint32_t format, const RowFill& fill);

    SDL_Window* sdl_window() const { return window_; }

private:
    static void draw_bars(SDL_Surface& screen, const SDL_Rect& shown);
    SDL_Window* window_ = nullptr;
};

// Where a frame of fw x fh shows in a window of ww x wh: stretched over all of it when
// the shapes agree, else as large as fits, centred, the rest left to bars.
SDL_Rect letterbox(int fw, int fh, int ww, int wh);

}  // namespace tb
