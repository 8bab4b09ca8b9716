// The game's small shared functions: the rectangle query, instance creation,
// blink timers, sounds and text and sprite drawing.
#pragma once
#include <cstdint>
#include <string>
#include "platform/builtins.h"
#include "platform/draw.h"

namespace tb {

// The first instance of obj (or the instance obj) touching the rectangle,
// self excluded; null when none. Bounding boxes only, whatever `precise` says.
Instance* coll_rect(const Instance& self, double x1, double y1, double x2, double y2, int obj, bool precise = false);

// A new instance at depth 0, its Create already run, so the caller can configure it.
Instance* create(double x, double y, int obj);
// The same for an object built by class T: one of T's family's variants.
template <class T>
T* create(double x, double y, int obj) {
    Instance* i = create(x, y, obj);
    auto* t = dynamic_cast<T*>(i);
    if (!t) fatal("create: object " + i->world().objects().name(obj) + " is not built by class " + T::object_name);
    return t;
}
// The same for the object of class T.
template <class T>
T* create(double x, double y) {
    return create<T>(x, y, object_of<T>());
}

// Blink phases and looping frame numbers from the global step clock `time`,
// so they stand still while the game is paused.
bool less_time(double period, double dur);  // time mod period < dur
int num_time(double period, double step);   // floor((time mod period) / step)

// A sound effect that never overlaps itself: a sound still playing restarts.
void play_sound(int snd, int priority);
void play_sound_loop(int snd, int priority);

// ---- text and drawing ----

inline constexpr uint32_t c_white = 16777215;
inline constexpr uint32_t c_black = 0;

// The two text fonts. The display controller loads them at start-up; until it
// has, text is drawn in no font (nothing shows).
struct TextFonts {
    FontId en = FontId::none;  // Latin
    FontId zh = FontId::none;  // Chinese
};
TextFonts& text_fonts();

// F1 to F4, pressed this step, size the window one to four times the view; the first wins.
void window_size();
// n's string form, padded with leading zeros to at least `digits` characters.
std::string num_string(double n, int digits);

// Text at opacity 1 with the colour on all four corners, in the font set before.
// Font and alignment stay set afterwards.
void show_text(double x, double y, const std::string& text, HAlign halign, uint32_t colour, double xscale,
               double yscale, double angle);
void show_en_text(double x, double y, const std::string& text, HAlign halign = fa_left, uint32_t colour = c_white,
                  double xscale = 1, double yscale = 1, double angle = 0);
void show_zh_text(double x, double y, const std::string& text, HAlign halign = fa_left, uint32_t colour = c_white,
                  double xscale = 1, double yscale = 1, double angle = 0);
// The same over a shadow copied one scaled pixel right, below and both (not turned with the angle).
void show_shadow_text(double x, double y, const std::string& text, HAlign halign, uint32_t colour, uint32_t shadow,
                      double xscale, double yscale, double angle);
void show_en_shadow_text(double x, double y, const std::string& text, HAlign halign = fa_left,
                         uint32_t colour = c_white, uint32_t shadow = c_black, double xscale = 1, double yscale = 1,
                         double angle = 0);
void show_zh_shadow_text(double x, double y, const std::string& text, HAlign halign = fa_left,
                         uint32_t colour = c_white, uint32_t shadow = c_black, double xscale = 1, double yscale = 1,
                         double angle = 0);

// A frame of a sprite with self's scales and opacity, unturned and untinted:
// parts drawn with it flip with the facing and fade with self.
void draw_spr(const Instance& self, int spr, double sub, double x, double y);
// Dims the whole GUI by alpha (nothing at 0); the drawing opacity ends at 1.
void draw_black(double alpha);
// The same over the view, in room coordinates, in any colour.
void draw_view(double alpha, uint32_t colour);
// Between a and b by the sine of phase plus one degree every `period` steps of swing_time.
double swing(double a, double b, double phase, double period, double swing_time);
void background_x(const std::string& layer, double x);
void background_y(const std::string& layer, double y);

}  // namespace tb
