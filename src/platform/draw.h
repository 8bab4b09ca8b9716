// The built-in drawing, font and display functions the game calls. They draw
// through the current runtime's renderer and do nothing without one (a run
// without a picture). Colours are blue-green-red integers, 255 is red.
#pragma once
#include <cstdint>
#include <string>

#include "platform/render.h"

namespace tb {

// A sprite by number: the data's sprites, then those made from the application surface.
const SpriteAsset* sprite_asset(int spr);

void draw_sprite(int spr, double subimg, double x, double y);  // drawing alpha, no tint
void draw_sprite_ext(int spr, double subimg, double x, double y, double xscale, double yscale, double rot,
                     uint32_t colour, double alpha);
void draw_rectangle_color(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, uint32_t c3,
                          uint32_t c4, bool outline);
void draw_set_alpha(double alpha);
double draw_get_alpha();
void draw_set_font(FontId font);
void draw_set_halign(HAlign halign);
void draw_text_transformed_color(double x, double y, const std::string& text, double xscale, double yscale,
                                 double angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, double alpha);
void shader_set(Shader shader);
void shader_reset();

// A new sprite holding the area of the application surface, or -1 when the area is empty.
// smooth is accepted for the call's shape; sprites are never smoothed.
int sprite_create_from_surface(Surface surface, int x, int y, int w, int h, bool removeback, bool smooth, int xorig,
                               int yorig);
void sprite_delete(int spr);
void surface_resize(Surface surface, int w, int h);

// Throws FontError naming the file when it is missing or no font.
FontId font_add(const std::string& file, int size);

void display_set_gui_size(int w, int h);
void display_reset(int antialias, bool vsync);
void window_set_size(int w, int h);
void window_center();

}  // namespace tb
