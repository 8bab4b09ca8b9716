#include "platform/window.h"

#include <SDL.h>

namespace tb {

// The game draws every frame itself; the window only shows it. SDL's software
// path does that without loading an OpenGL stack, which costs more memory than
// the whole game (about 80 MiB with Mesa).
Window::Window(const std::string& title, int w, int h) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (!window_) throw WindowError(std::string("cannot open the window: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw WindowError("cannot draw into the window: " + why);
    }
}

Window::~Window() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void Window::set_size(int w, int h) { SDL_SetWindowSize(window_, w, h); }

void Window::center() { SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED); }

void Window::set_vsync(bool on) { SDL_RenderSetVSync(renderer_, on ? 1 : 0); }

void Window::present(const SDL_Surface& frame) {
    int w = frame.w, h = frame.h;
    uint32_t format = frame.format->format;
    if (!texture_ || tex_w_ != w || tex_h_ != h || tex_format_ != format) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture_) return;
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        tex_w_ = w;
        tex_h_ = h;
        tex_format_ = format;
        // Keeps the frame's shape in a window of another shape, with bars.
        SDL_RenderSetLogicalSize(renderer_, w, h);
    }
    SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.pitch);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace tb
