#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tb {

// The game draws every frame itself; the window only shows it, through the
// window's own surface (shared memory with the X server), without loading an
// OpenGL stack, which costs more memory than the whole game (about 80 MiB with Mesa).
Window::Window(const std::string& title, int w, int h) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (!window_) throw WindowError(std::string("cannot open the window: ") + SDL_GetError());
    if (!SDL_GetWindowSurface(window_)) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw WindowError("cannot draw into the window: " + why);
    }
}

Window::~Window() { SDL_DestroyWindow(window_); }

void Window::set_size(int w, int h) { SDL_SetWindowSize(window_, w, h); }

void Window::center() { SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED); }

SDL_Rect letterbox(int fw, int fh, int ww, int wh) {
    if (fw <= 0 || fh <= 0 || ww <= 0 || wh <= 0) return SDL_Rect{0, 0, std::max(ww, 0), std::max(wh, 0)};
    const double want = double(fw) / fh, have = double(ww) / wh;
    if (std::fabs(want - have) < 0.0001) return SDL_Rect{0, 0, ww, wh};
    if (want > have) {  // wider than the window: bars above and below
        const int h = int(std::floor(fh * (double(ww) / fw)));
        return SDL_Rect{0, (wh - h) / 2, ww, h};
    }
    const int w = int(std::floor(fw * (double(wh) / fh)));
    return SDL_Rect{(ww - w) / 2, 0, w, wh};
}

namespace {

// Both hold red, green and blue in the same bytes of 4-byte pixels (what the frame's
// alpha byte lands in, the display ignores or shows as opaque, which it is).
bool same_colour_bytes(const SDL_PixelFormat& a, uint32_t format) {
    const SDL_PixelFormatEnum f = SDL_PixelFormatEnum(format);
    Uint32 r = 0, g = 0, b = 0, alpha = 0;
    int bpp = 0;
    return SDL_PixelFormatEnumToMasks(f, &bpp, &r, &g, &b, &alpha) && bpp == 32 && a.BytesPerPixel == 4 &&
           a.Rmask == r && a.Gmask == g && a.Bmask == b;
}

}  // namespace

// Bars only where the frame leaves some of the window.
void Window::draw_bars(SDL_Surface& screen, const SDL_Rect& shown) {
    if (shown.w >= screen.w && shown.h >= screen.h) return;
    const Uint32 black = SDL_MapRGB(screen.format, 0, 0, 0);
    // clang-format off
    const SDL_Rect bars[2] = {
        shown.w < screen.w ? SDL_Rect{0, 0, shown.x, screen.h} : SDL_Rect{0, 0, screen.w, shown.y},
        shown.w < screen.w ? SDL_Rect{shown.x + shown.w, 0, screen.w - shown.x - shown.w, screen.h}
                           : SDL_Rect{0, shown.y + shown.h, screen.w, screen.h - shown.y - shown.h}};
    // clang-format on
    SDL_FillRects(&screen, bars, 2, black);
}

bool Window::show_rows(int w, int h, uint32_t format, const RowFill& fill) {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen || w <= 0 || h <= 0) return false;
    const SDL_Rect shown = letterbox(w, h, screen->w, screen->h);
    if (shown.w != w || shown.h != h || !same_colour_bytes(*screen->format, format)) return false;
    auto* at = static_cast<uint8_t*>(screen->pixels) + size_t(shown.y) * screen->pitch + size_t(shown.x) * 4;
    if (!fill(at, screen->pitch)) return false;
    draw_bars(*screen, shown);
    SDL_UpdateWindowSurface(window_);
    return true;
}

void Window::present(const SDL_Surface& frame) {
    const auto* src = static_cast<const uint8_t*>(frame.pixels);
    const size_t row = size_t(frame.w) * 4;
    // The usual case: the frame is the window's size, one plain copy.
    if (show_rows(frame.w, frame.h, frame.format->format, [&](void* to, int pitch) {
            auto* dst = static_cast<uint8_t*>(to);
            if (size_t(pitch) == row && size_t(frame.pitch) == row) std::memcpy(dst, src, row * size_t(frame.h));
            else
                for (int y = 0; y < frame.h; ++y)
                    std::memcpy(dst + size_t(y) * pitch, src + size_t(y) * frame.pitch, row);
            return true;
        }))
        return;
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen || frame.w <= 0 || frame.h <= 0) return;
    // Another size: stretched by SDL, the frame read as opaque (its alpha is all 255).
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels, frame.w, frame.h, 32, frame.pitch, SDL_PIXELFORMAT_RGB888);
    if (!view) return;
    const SDL_Rect shown = letterbox(frame.w, frame.h, screen->w, screen->h);
    SDL_Rect to = shown;
    SDL_BlitScaled(view, nullptr, screen, &to);
    SDL_FreeSurface(view);
    draw_bars(*screen, shown);
    SDL_UpdateWindowSurface(window_);
}

}  // namespace tb
