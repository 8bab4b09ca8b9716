/*
 * Small helpers for the game's objects: collision and creation, patterns over the global time,
 * sounds, text, fills and background offsets. The en and zh text functions select a font from
 * text_fonts, which must be filled beforehand, and pass the rest to the plain ones. Text drawing
 * leaves its font and alignment set, whereas the fills put alpha back to 1.
 */
#include "core/common.h"
#include <cmath>
#include <cstdio>
#include "core/globals.h"
#include "core/camera.h"
#include "platform/audio.h"
#include "platform/input.h"

namespace tb {

Instance* coll_rect(const Instance& self, double x1, double y1, double x2, double y2, int obj, bool precise) {
    return self.world().collision_rectangle(x1, y1, x2, y2, obj, &self);
}

Instance* create(double x, double y, int obj) { return instance_create_depth(x, y, 0, obj); }

// True in the first dur of each period, as for blinking: with period 60 and dur 30, time 70 gives
// 10 and true, time 100 gives 40 and false.
bool less_time(double period, double dur) { return lt(std::fmod(globals().time, period), dur); }

// The number of the step within the period, counted from 0: with period 60 and step 15, time 100
// leaves 40 and gives 2.
int num_time(double period, double step) { return int(std::floor(std::fmod(globals().time, period) / step)); }

void play_sound(int snd, int priority) {
    // Stopping it first makes a repeated sound start over instead of piling up on itself.
    audio_stop_sound(snd);
    audio_play_sound(snd, priority, false);
}

void play_sound_loop(int snd, int priority) {
    audio_stop_sound(snd);
    audio_play_sound(snd, priority, true);
}

// ---- text and drawing ----

TextFonts& text_fonts() { return current_world().extension<TextFonts>(); }

void window_size() {
    const InputDevices* input = runtime().input;
    // Without input devices there are no keys to read, and the window keeps its size.
    if (!input) return;
    struct Size {
        int key, w, h;
    };
    // Whole multiples of the 400 x 240 view, from one to four times, so the picture scales evenly.
    static constexpr Size sizes[] = {{112, 400, 240}, {113, 800, 480}, {114, 1200, 720}, {115, 1600, 960}};
    for (const Size& s : sizes)
        if (input->keyboard_check_pressed(s.key)) {
            window_set_size(s.w, s.h);
            // One resize a step at most: when several keys are pressed together, the earliest in
            // the table wins.
            return;
        }
}

std::string num_string(double n, int digits) {
    // The runner's string form of a real: whole numbers bare, others to two places.
    char buf[64];
    if (n == std::floor(n) && std::fabs(n) < 1e15) std::snprintf(buf, sizeof buf, "%.0f", n);
    else std::snprintf(buf, sizeof buf, "%.2f", n);
    std::string s = buf;
    // Zeros go in front up to digits characters, the decimal point included: 7 with 3 digits gives
    // 007, 2.5 with 5 gives 02.50. A longer string is never cut.
    if (digits > int(s.size())) s.insert(0, size_t(digits) - s.size(), '0');
    return s;
}

void show_text(double x, double y, const std::string& text, HAlign halign, uint32_t colour, double xscale,
               double yscale, double angle) {
    draw_set_halign(halign);
    draw_text_transformed_color(x, y, text, xscale, yscale, angle, colour, colour, colour, colour, 1);
}

void show_en_text(double x, double y, const std::string& text, HAlign halign, uint32_t colour, double xscale,
                  double yscale, double angle) {
    draw_set_font(text_fonts().en);
    show_text(x, y, text, halign, colour, xscale, yscale, angle);
}

void show_zh_text(double x, double y, const std::string& text, HAlign halign, uint32_t colour, double xscale,
                  double yscale, double angle) {
    draw_set_font(text_fonts().zh);
    show_text(x, y, text, halign, colour, xscale, yscale, angle);
}

void show_shadow_text(double x, double y, const std::string& text, HAlign halign, uint32_t colour, uint32_t shadow,
                      double xscale, double yscale, double angle) {
    draw_set_halign(halign);
    auto draw = [&](double at_x, double at_y, uint32_t c) {
        draw_text_transformed_color(at_x, at_y, text, xscale, yscale, angle, c, c, c, c, 1);
    };
    // The shadow is three copies to the right, below and diagonally, offset by the text's scale so
    // that it thickens with the letters. The text itself comes last to lie on top.
    draw(x + xscale, y, shadow);
    draw(x, y + yscale, shadow);
    draw(x + xscale, y + yscale, shadow);
    draw(x, y, colour);
}

void show_en_shadow_text(double x, double y, const std::string& text, HAlign halign, uint32_t colour, uint32_t shadow,
                         double xscale, double yscale, double angle) {
    draw_set_font(text_fonts().en);
    show_shadow_text(x, y, text, halign, colour, shadow, xscale, yscale, angle);
}

void show_zh_shadow_text(double x, double y, const std::string& text, HAlign halign, uint32_t colour, uint32_t shadow,
                         double xscale, double yscale, double angle) {
    draw_set_font(text_fonts().zh);
    show_shadow_text(x, y, text, halign, colour, shadow, xscale, yscale, angle);
}

void draw_spr(const Instance& self, int spr, double sub, double x, double y) {
    // Takes the instance's scale and alpha but not its angle or blend colour: the sprite is drawn
    // upright and untinted.
    draw_sprite_ext(spr, sub, x, y, self.image_xscale, self.image_yscale, 0, c_white, self.image_alpha);
}

namespace {
void fill(double x1, double y1, double x2, double y2, double alpha, uint32_t colour) {
    if (!gt(alpha, 0)) return;
    draw_set_alpha(alpha);
    draw_rectangle_color(x1, y1, x2, y2, colour, colour, colour, colour, false);
    // The drawing alpha is shared state; left changed, it would fade whatever is drawn next.
    draw_set_alpha(1);
}
}  // namespace

// Starts at 0, 0 and so belongs in GUI coordinates; draw_view covers the same area in room
// coordinates by starting at the camera.
void draw_black(double alpha) { fill(0, 0, view_w, view_h, alpha, c_black); }

void draw_view(double alpha, uint32_t colour) {
    const double cx = cam_x(), cy = cam_y();
    fill(cx, cy, cx + view_w, cy + view_h, alpha, colour);
}

double swing(double a, double b, double phase, double period, double swing_time) {
    const double h = (b - a) / 2;
    // A sine around the middle of a and b, with phase in degrees, that advances one degree per
    // period of swing_time. From 10 to 20 with phase 0 it starts at 15, reaches 20 after 90
    // periods and repeats after 360.
    return a + h + h * dsin(phase + std::fmod(std::floor(swing_time / period), 360.0));
}

void background_x(const std::string& layer, double x) { layer_x(layer_get_id(layer), x); }

void background_y(const std::string& layer, double y) { layer_y(layer_get_id(layer), y); }

}  // namespace tb
