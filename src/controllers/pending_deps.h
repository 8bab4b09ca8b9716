// TEMPORARY: stand-ins for what the core scripts, the renderer and the data
// bring, until their branches land; then this header goes and the real ones
// are included. Internal linkage only, so nothing here can clash with the real
// definitions at link time (and any translation unit that sees both fails to
// compile, which is the signal to delete this file).
#pragma once
#include <string>
#include "platform/audio.h"
#include "platform/builtins.h"

namespace tb {

enum class FontId : int;

namespace {

// Data numbers.
constexpr int r_title = 2;
constexpr int snd_pause = 11;
constexpr int snd_player_die = 30;

// Core scripts.
[[maybe_unused]] Instance* create(double x, double y, int obj) { return instance_create_depth(x, y, 0, obj); }
[[maybe_unused]] void play_sound(int snd, int prio) {
    audio_stop_sound(snd);
    audio_play_sound(snd, prio, false);
}
[[maybe_unused]] void show_en_text(double, double, const std::string&, int = 0, int = 16777215, double = 1,
                                   double = 1, double = 0) {}
[[maybe_unused]] void show_zh_text(double, double, const std::string&, int = 0, int = 16777215, double = 1,
                                   double = 1, double = 0) {}
[[maybe_unused]] void draw_black(double) {}
[[maybe_unused]] void window_size() {}

// Renderer (no picture yet).
enum class Surface { application };
[[maybe_unused]] int sprite_create_from_surface(Surface, int, int, int, int, bool, bool, int, int) { return -1; }
[[maybe_unused]] void sprite_delete(int) {}
[[maybe_unused]] void draw_sprite_ext(int, double, double, double, double, double, double, uint32_t, double) {}
[[maybe_unused]] void surface_resize(Surface, int, int) {}
[[maybe_unused]] FontId font_add(const std::string&, int) { return FontId(-1); }
[[maybe_unused]] void display_set_gui_size(int, int) {}
[[maybe_unused]] void display_reset(int, bool) {}
[[maybe_unused]] void window_set_size(int, int) {}
[[maybe_unused]] void window_center() {}

}  // namespace
}  // namespace tb
