/*
 * Passes drawing, font, surface and window calls to the current runtime's renderer, looked up
 * afresh each time. Alpha, font, alignment and shader are set on the renderer, not kept here. The
 * two sprite calls first turn a number into an asset through sprite_asset and draw nothing when
 * there is none.
 */
#include "platform/draw.h"

#include "platform/runtime.h"

namespace tb {
namespace {
Renderer* renderer() { return runtime().renderer; }
}  // namespace

const SpriteAsset* sprite_asset(int spr) {
    Runtime& rt = runtime();
    // The data's sprites are asked first, so a created sprite is found only under a number the
    // data does not use. This part also works without a renderer.
    if (const SpriteAsset* s = rt.assets ? rt.assets->sprite(spr) : nullptr) return s;
    return rt.renderer ? rt.renderer->created_sprite(spr) : nullptr;
}

void draw_sprite(int spr, double subimg, double x, double y) {
    Renderer* r = renderer();
    if (!r) return;
    if (const SpriteAsset* s = sprite_asset(spr)) r->draw_sprite(*s, subimg, x, y, 1, 1, 0, 0xFFFFFF, r->alpha());
}

void draw_sprite_ext(int spr, double subimg, double x, double y, double xscale, double yscale, double rot,
                     uint32_t colour, double alpha) {
    Renderer* r = renderer();
    if (!r) return;
    // The alpha given is used by itself; the one from draw_set_alpha is not multiplied in here.
    if (const SpriteAsset* s = sprite_asset(spr)) r->draw_sprite(*s, subimg, x, y, xscale, yscale, rot, colour, alpha);
}

void draw_rectangle_color(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, uint32_t c3,
                          uint32_t c4, bool outline) {
    if (Renderer* r = renderer()) r->draw_rectangle(x1, y1, x2, y2, c1, c2, c3, c4, outline);
}

void draw_set_alpha(double alpha) {
    if (Renderer* r = renderer()) r->set_alpha(alpha);
}

double draw_get_alpha() {
    Renderer* r = renderer();
    // Without a renderer nothing is remembered: after draw_set_alpha(0.5) this still gives 1.0.
    return r ? r->alpha() : 1.0;
}

void draw_set_font(FontId font) {
    if (Renderer* r = renderer()) r->set_font(font);
}

void draw_set_halign(HAlign halign) {
    if (Renderer* r = renderer()) r->set_halign(halign);
}

void draw_text_transformed_color(double x, double y, const std::string& text, double xscale, double yscale,
                                 double angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, double alpha) {
    if (Renderer* r = renderer()) r->draw_text(x, y, text, xscale, yscale, angle, c1, c2, c3, c4, alpha);
}

void shader_set(Shader shader) {
    if (Renderer* r = renderer()) r->set_shader(shader);
}

void shader_reset() {
    // An empty optional stands for no shader.
    if (Renderer* r = renderer()) r->set_shader(std::nullopt);
}

int sprite_create_from_surface(Surface, int x, int y, int w, int h, bool removeback, bool, int xorig, int yorig) {
    Runtime& rt = runtime();
    if (!rt.renderer) return -1;
    // Offers the first number past the data's sprites, so a new one does not hide behind them in
    // sprite_asset: with 120 loaded, 120.
    int first_free = rt.assets ? int(rt.assets->sprites.size()) : 0;
    return rt.renderer->sprite_create_from_surface(x, y, w, h, removeback, xorig, yorig, first_free);
}

void sprite_delete(int spr) {
    if (Renderer* r = renderer()) r->sprite_delete(spr);
}

void surface_resize(Surface, int w, int h) {
    if (Renderer* r = renderer()) r->surface_resize(w, h);
}

FontId font_add(const std::string& file, int size) {
    Renderer* r = renderer();
    // Without a renderer the file is not looked at, so a missing font goes unnoticed.
    return r ? r->font_add(file, size) : FontId::none;
}

void display_set_gui_size(int w, int h) {
    if (Renderer* r = renderer()) r->set_gui_size(w, h);
}

void display_reset(int antialias, bool vsync) {
    if (Renderer* r = renderer()) r->display_reset(antialias, vsync);
}

void window_set_size(int w, int h) {
    if (Renderer* r = renderer()) r->window_set_size(w, h);
}

void window_center() {
    if (Renderer* r = renderer()) r->window_center();
}

}  // namespace tb
