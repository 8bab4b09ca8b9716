// Whether a windowed run has a display a person can see. With no display SDL
// falls back to video drivers that draw nowhere; a game started that way would
// run unseen until it was killed, so it stops instead, unless those drivers were
// asked for by name (SDL_VIDEODRIVER, as tests do).
#pragma once
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;

namespace tb {

// SDL's drivers that open no window on any screen.
bool draws_nowhere(std::string_view video_driver);

// Whether SDL_VIDEODRIVER's value (a driver name or a comma-separated list of
// them; null when unset) names the driver.
bool driver_asked_for(std::string_view video_driver, const char* asked);

// With SDL's video started: one line saying there is no display, when the driver
// SDL chose draws nowhere and was not asked for; nothing when a window will show.
std::optional<std::string> no_display_reason(const char* video_driver, const char* asked);

// Whether a message box would reach a person: a desktop's video driver is running.
bool desktop_shows_message_box();

// Gives the window the picture of a PNG file as its icon. An icon that cannot be
// read leaves the window without one and says so once on the log.
void set_window_icon(SDL_Window* window, const std::string& png_file);

}  // namespace tb
