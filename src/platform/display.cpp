/*
 * Judges from SDL's video driver name whether a window can be seen, and gives a window its icon.
 * The driver tests share one comparison that ignores case; no_display_reason joins them into a
 * message or nothing. The icon passes through reading, decoding and a size check, and the first
 * fault ends the attempt with a log line.
 */
#include "platform/display.h"

#include <SDL.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/image_decode.h"

namespace tb {

namespace {

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

bool draws_nowhere(std::string_view video_driver) {
    return same_name(video_driver, "offscreen") || same_name(video_driver, "dummy");
}

bool driver_asked_for(std::string_view video_driver, const char* asked) {
    if (!asked) return false;
    std::string_view list = asked;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        // Without a comma, the position is npos and substr takes the whole rest. For "x11, dummy"
        // the names are "x11" and then "dummy", its leading space trimmed below.
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (same_name(name, video_driver)) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

std::optional<std::string> no_display_reason(const char* video_driver, const char* asked) {
    // A null driver means SDL has no video running, so its own error text is the reason given.
    if (!video_driver) return "no display to show the window on: " + std::string(SDL_GetError());
    if (!draws_nowhere(video_driver) || driver_asked_for(video_driver, asked)) return std::nullopt;
    return "no display to show the window on (SDL found only its '" + std::string(video_driver) +
           "' video driver); start the game on a desktop, or set SDL_VIDEODRIVER=" + video_driver + " to run it unseen";
}

bool desktop_shows_message_box() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (same_name(driver, "x11") || same_name(driver, "wayland"));
}

void set_window_icon(SDL_Window* window, const std::string& png_file) {
    std::ifstream in(png_file, std::ios::binary);
    std::optional<std::string> fault;
    DecodedImage icon;
    if (!in) {
        fault = "cannot be read";
    } else {
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fault = in.bad() ? std::optional<std::string>("cannot be read") : decode_png(bytes, icon);
    }
    // The product is 0 when either side is, so one test covers both.
    if (!fault && icon.width * icon.height == 0) fault = "is empty";
    if (fault) {
        SDL_Log("the window has no icon: %s %s", png_file.c_str(), fault->c_str());
        return;
    }
    // The surface borrows icon.rgba's pixels without copying them, so icon must outlive it. Each
    // row is width * 4 bytes, one per channel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace tb
