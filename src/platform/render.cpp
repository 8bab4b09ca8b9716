#include "platform/render.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "platform/blend.h"
#include "platform/error.h"
#include "platform/output_file.h"
#include "platform/window.h"

namespace tb {
namespace {

// The hit flash paints every pixel of the picture pure red; the afterimage paints
// the hero's pose as a flat cold-blue silhouette. Both keep the picture's alpha.
constexpr uint8_t red_rgb[3] = {255, 0, 0};
constexpr uint8_t shadow_rgb[3] = {72, 120, 248};

// What SDL's blitters are fastest with; pixels() gives RGBA bytes all the same.
constexpr uint32_t pixel_format = SDL_PIXELFORMAT_ARGB8888;

// A pixel is covered when its centre lies inside the shape, as on a graphics card:
// an edge at e covers pixels from floor(e + 0.5).
// Far-off places are held well outside the picture, where SDL clips them.
int snap(double v) { return int(std::floor(std::clamp(v, -1e7, 1e7) + 0.5)); }

}  // namespace

// How a picture's pixels cover: all opaque, all either opaque or clear, and where
// any show at all.
void Renderer::read_cover(Picture& p, const uint8_t* rgba) {
    // Both start true and are disproved pixel by pixel; a picture without pixels is neither.
    p.opaque = p.solid = p.w > 0 && p.h > 0;
    int x0 = p.w, y0 = p.h, x1 = -1, y1 = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const uint8_t a = rgba[(size_t(y) * p.w + x) * 4 + 3];
            if (a != 255) p.opaque = false;
            if (a != 255 && a != 0) p.solid = false;
            if (a == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    // The bounds are inclusive, hence the + 1: columns 3 to 7 give x 3 and width 5. x1 still at -1
    // means that no pixel shows, and the area stays empty.
    p.shown = x1 < 0 ? Picture::Area{} : Picture::Area{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

namespace {

// Rounds to the nearest byte after clamping: 0.5 gives 127.5 and so 128, and 1.2 gives 255.
uint8_t unit_to_byte(double a) { return uint8_t(std::lround(std::clamp(a, 0.0, 1.0) * 255.0)); }

RunnerError sdl_error(const char* what) { return RunnerError(std::string(what) + ": " + SDL_GetError()); }

}  // namespace

Renderer::Renderer() {
    // The software renderer draws into this surface's memory, so whatever is drawn with no render
    // target set ends up in frame_, where pixels() and the window read it.
    frame_ = SDL_CreateRGBSurfaceWithFormat(0, frame_width, frame_height, 32, pixel_format);
    if (!frame_) throw sdl_error("cannot make the frame");
    sdl_ = SDL_CreateSoftwareRenderer(frame_);
    if (!sdl_) {
        // A constructor that throws gets no destructor call, so the frame is released here.
        SDL_FreeSurface(frame_);
        throw sdl_error("cannot start the software renderer");
    }
    make_application_surface(app_w_, app_h_);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    use_view_transform();
}

Renderer::~Renderer() {
    // Textures belong to the renderer and go before it; the renderer draws into the frame, so the
    // frame goes last.
    forget_textures();
    if (app_) SDL_DestroyTexture(app_);
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(frame_);
}

void Renderer::make_application_surface(int w, int h) {
    if (app_) SDL_DestroyTexture(app_);
    app_ = SDL_CreateTexture(sdl_, pixel_format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!app_) throw sdl_error("cannot make the application surface");
    SDL_SetTextureScaleMode(app_, SDL_ScaleModeNearest);
    // The surface is copied to the frame as it is; with blending, its alpha would let the frame's
    // old pixels through.
    SDL_SetTextureBlendMode(app_, SDL_BLENDMODE_NONE);
    app_w_ = w;
    app_h_ = h;
    // The new texture's contents are undefined until cleared. The target is put back afterwards,
    // so that a caller's drawing goes on where it was.
    SDL_Texture* prev = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, app_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    SDL_SetRenderTarget(sdl_, prev);
}

// --- Frame sequence ---

void Renderer::begin_frame(uint32_t clear_bgr) {
    // Moving the number on makes the pictures of earlier frames count as undrawn, which is what
    // drop_undrawn_textures() goes by.
    ++frame_number_;
    texts_.clear();
    rgba_stale_ = true;
    composed_ = false;
    // A previous frame that was not read by now is given up without being composed.
    frame_pending_ = false;
    SDL_SetRenderTarget(sdl_, app_);
    // A backdrop drawn first covers the whole surface, so the clear waits for the first
    // drawing that does not.
    clear_bgr_ = clear_bgr;
    clear_pending_ = true;
    drawn_ = false;
    phase_ = Phase::draw;
    use_view_transform();
}

void Renderer::settle_clear() const {
    if (!clear_pending_) return;
    // Lowered first and paid at most once a frame. The colour has red in its low byte, so 0x0000FF
    // clears to red and 0xFF0000 to blue.
    clear_pending_ = false;
    SDL_Texture* prev = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, app_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, clear_bgr_ & 255, (clear_bgr_ >> 8) & 255, (clear_bgr_ >> 16) & 255, 255);
    SDL_RenderClear(sdl_);
    SDL_SetRenderTarget(sdl_, prev);
}

void Renderer::set_view(double x, double y, double w, double h) {
    // Written as a negation so that NaN is refused too: the sizes become divisors in
    // use_view_transform(). During the GUI phase the view is just stored, and the GUI's transform
    // stays.
    if (!(w > 0 && h > 0)) return;
    view_x_ = x;
    view_y_ = y;
    view_w_ = w;
    view_h_ = h;
    if (phase_ == Phase::draw) use_view_transform();
}

void Renderer::use_view_transform() { tf_ = Transform{view_x_, view_y_, app_w_ / view_w_, app_h_ / view_h_}; }

// The frame is the application surface with the Draw GUI drawing over it. It is
// made only when something needs it (a Draw GUI drawing, a window, a read of its
// pixels): copying a whole frame costs as much as drawing a busy room, and most
// steps of a headless run are never looked at.
void Renderer::compose() const {
    settle_clear();
    rgba_stale_ = true;
    if (app_w_ == frame_width && app_h_ == frame_height) {
        // Of the frame's size it is the frame, row for row: read in the same format, a plain copy.
        read_application_surface(frame_->pixels, frame_->pitch);
        SDL_SetRenderTarget(sdl_, nullptr);
    } else {
        SDL_SetRenderTarget(sdl_, nullptr);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        SDL_RenderCopy(sdl_, app_, nullptr, nullptr);
    }
    composed_ = true;
    frame_pending_ = false;
}

bool Renderer::read_application_surface(void* pixels, int pitch) const {
    SDL_SetRenderTarget(sdl_, app_);
    return SDL_RenderReadPixels(sdl_, nullptr, pixel_format, pixels, pitch) == 0;
}

void Renderer::touch() {
    if (painting_) return;  // into a backdrop piece, not the frame
    rgba_stale_ = true;
    drawn_ = true;
    settle_clear();
    if (phase_ == Phase::gui && !composed_) compose();
}

void Renderer::begin_gui() {
    if (phase_ == Phase::gui) return;
    phase_ = Phase::gui;
    // The target is not switched here; the first GUI drawing does that through touch() and
    // compose(). The scale maps GUI units to frame pixels: a GUI half as wide as the frame gives
    // 2.
    tf_ = Transform{0, 0, double(frame_width) / gui_w_, double(frame_height) / gui_h_};
}

void Renderer::end_frame() {
    SDL_RenderFlush(sdl_);
    phase_ = Phase::done;
    rgba_stale_ = true;
    // A frame nothing drew over in Draw GUI is the application surface as it is: the
    // window takes its rows straight from there, and the frame is made only if read.
    if (window_ && !composed_ && app_w_ == frame_width && app_h_ == frame_height) {
        settle_clear();
        const bool shown = window_->show_rows(frame_width, frame_height, pixel_format,
                                              [&](void* px, int pitch) { return read_application_surface(px, pitch); });
        if (shown) {
            frame_pending_ = true;
            return;
        }
    }
    if (window_ && !composed_) compose();
    frame_pending_ = !composed_;
    if (window_) window_->present(*frame_);
}

std::span<const uint8_t> Renderer::pixels() const {
    // Two steps are made up here on demand: composing a frame that end_frame() left pending, then
    // converting it to RGBA bytes. Further calls on an unchanged frame return the same buffer. The
    // span points into rgba_, so its contents last until a later call converts again.
    if (frame_pending_) compose();
    if (rgba_stale_) {
        SDL_RenderFlush(sdl_);
        rgba_.resize(size_t(frame_->w) * frame_->h * 4);
        SDL_ConvertPixels(frame_->w, frame_->h, frame_->format->format, frame_->pixels, frame_->pitch,
                          SDL_PIXELFORMAT_RGBA32, rgba_.data(), frame_->w * 4);
        rgba_stale_ = false;
    }
    return rgba_;
}

uint64_t Renderer::frame_hash() const {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : pixels()) {
        // The byte goes in before the multiplication, so the hash depends on the order of the
        // bytes as well as on their values.
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

bool Renderer::write_png(const std::string& path, std::string* why) const {
    auto px = pixels();
    // Encoded in memory and written here: stbi_write_png does not report a
    // failed write (a full disk), only a file that would not open.
    std::vector<uint8_t> png;
    auto append = [](void* to, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(to);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, frame_->w, frame_->h, 4, px.data(), frame_->w * 4)) {
        if (why) *why = "the picture could not be encoded";
        return false;
    }
    return write_whole_file(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), why);
}

// --- Textures ---

SDL_Texture* Renderer::texture(Picture& p, const Image& img, Variant v) {
    if (p.white && v.tint == 0xFFFFFFu) v.mask = false;
    p.drawn_in = frame_number_;
    auto found = p.textures.find(v);
    if (found != p.textures.end()) return found->second;
    if (texture_bytes_ > texture_budget) drop_undrawn_textures();
    const Picture::Area area = v.crop ? p.shown : Picture::Area{0, 0, img.w, img.h};
    int w = area.w * v.sx, h = area.h * v.sy;
    if (w <= 0 || h <= 0) return nullptr;
    std::vector<uint32_t> px(size_t(w) * h);
    int row_of = -1;  // the source row the last row made was made from
    for (int y = 0; y < h; ++y) {
        const int sy = area.y + (v.flip_v ? h - 1 - y : y) / v.sy;
        uint32_t* out = &px[size_t(y) * w];
        if (sy == row_of) {
            std::copy(out - w, out, out);
            continue;
        }
        row_of = sy;
        const uint8_t* s = &img.rgba[(size_t(sy) * img.w + area.x) * 4];
        for (int i = 0; i < area.w; ++i, s += 4) {
            const uint32_t rgb = v.mask ? v.tint : (uint32_t(s[0]) << 16 | uint32_t(s[1]) << 8 | s[2]);
            const uint32_t c = uint32_t(s[3]) << 24 | (rgb & 0xFFFFFFu);
            // Source column i fills v.sx columns, counted from the right when mirrored.
            uint32_t* at = out + (v.flip_h ? w - (i + 1) * v.sx : i * v.sx);
            std::fill(at, at + v.sx, c);
        }
    }
    // Copied or blended row by row (see copy_rows, blend_rows), from where a lock points.
    SDL_Texture* t = SDL_CreateTexture(sdl_, pixel_format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!t) throw sdl_error("cannot make a texture");
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    texture_bytes_ += px.size() * 4;
    p.textures.emplace(v, t);
    return t;
}

void Renderer::free_picture(Picture& p) {
    for (auto& [v, t] : p.textures) {
        // The size is worked out again just as texture() did, so w, h and shown must still be
        // those the textures were made with. A caller frees first and changes them afterwards.
        const Picture::Area a = v.crop ? p.shown : Picture::Area{0, 0, p.w, p.h};
        SDL_DestroyTexture(t);
        // The min keeps the unsigned count from wrapping below zero.
        texture_bytes_ -= std::min(texture_bytes_, size_t(a.w) * v.sx * a.h * v.sy * 4);
    }
    p.textures.clear();
}

void Renderer::drop_textures() {
    for (auto& [key, p] : sprite_pictures_) free_picture(p);
    for (auto& [key, p] : text_pictures_) free_picture(p);
    texture_bytes_ = 0;
}

void Renderer::drop_undrawn_textures() {
    // Only the textures go, not the map entries, so references to a Picture held by a caller stay
    // valid.
    for (auto& [key, p] : sprite_pictures_)
        if (p.drawn_in != frame_number_) free_picture(p);
    for (auto& [key, p] : text_pictures_)
        if (p.drawn_in != frame_number_) free_picture(p);
}

void Renderer::forget_textures() {
    drop_backdrop();
    drop_textures();
    // The entries go as well, so the next drawing reads each picture's cover again.
    sprite_pictures_.clear();
    text_pictures_.clear();
}

Renderer::Picture& Renderer::sprite_picture(const SpriteAsset& spr, int frame) {
    const Image& img = spr.frames[frame];
    Picture& p = sprite_pictures_[{spr.number, frame}];
    // The address and size of the pixels tell whether the entry still describes this image. A new
    // entry has neither and is filled in here as well.
    if (p.source != img.rgba.data() || p.w != img.w || p.h != img.h) {
        free_picture(p);
        p.source = img.rgba.data();
        p.w = img.w;
        p.h = img.h;
        read_cover(p, img.rgba.data());
    }
    return p;
}

Renderer::Picture* Renderer::text_picture(const std::string& text) {
    // Texts change from step to step (counters); keep the cache from growing without bound.
    if (text_pictures_.size() > 512) {
        // A Picture holds plain SDL pointers, so its textures are freed before the map lets go of
        // it. This happens ahead of the lookup, so the pointer returned below cannot be caught by
        // it.
        for (auto& [key, p] : text_pictures_) free_picture(p);
        text_pictures_.clear();
    }
    auto key = std::make_pair(static_cast<int>(font_), text);
    auto it = text_pictures_.find(key);
    if (it == text_pictures_.end()) {
        Picture p;
        p.owned = fonts_.render(font_, text);
        p.w = p.owned.w;
        p.h = p.owned.h;
        // Marks the glyphs as plain white, which lets texture() and draw_image() treat a text's
        // colour as a flat tint.
        p.white = true;
        read_cover(p, p.owned.rgba.data());
        it = text_pictures_.emplace(std::move(key), std::move(p)).first;
    }
    // A text that renders to nothing stays in the cache too, so it is not rendered again; the
    // caller gets null.
    return it->second.w > 0 && it->second.h > 0 ? &it->second : nullptr;
}

// --- Drawing ---

void Renderer::set_alpha(double a) { alpha_ = std::clamp(a, 0.0, 1.0); }

Renderer::Colour Renderer::shaded(uint32_t bgr, double alpha) const {
    Colour c{uint8_t(bgr & 255), uint8_t((bgr >> 8) & 255), uint8_t((bgr >> 16) & 255), unit_to_byte(alpha)};
    // A shader replaces the colour altogether but leaves the alpha, so a flashing picture can
    // still fade.
    if (shader_) {
        const uint8_t* s = *shader_ == Shader::red ? red_rgb : shadow_rgb;
        c.r = s[0];
        c.g = s[1];
        c.b = s[2];
    }
    return c;
}

Renderer::PixelRect Renderer::target_rect() const {
    if (painting_) return {0, 0, canvas_w_, canvas_h_};
    if (phase_ == Phase::gui) return {0, 0, frame_width, frame_height};
    return {0, 0, app_w_, app_h_};
}

// Whether a picture over [l, r) x [top, bottom), turned by `turn` degrees about (px, py),
// lands wholly outside what is drawn on: drawing it would change no pixel, so it is not
// copied at all (a view's worth of stacked light shafts, a level's far enemies).
bool Renderer::misses_target(int l, int top, int r, int bottom, double turn, int px, int py) const {
    if (phase_ == Phase::done) return false;
    const PixelRect target = target_rect();
    const int w = target.w, h = target.h;
    double x0 = l, y0 = top, x1 = r, y1 = bottom;
    if (turn != 0) {
        // Wherever it turns, it stays within its farthest corner's distance of the pivot.
        const double dx = std::max(std::abs(l - px), std::abs(r - px)),
                     dy = std::max(std::abs(top - py), std::abs(bottom - py));
        const double reach = std::hypot(dx, dy) + 2;
        x0 = px - reach, x1 = px + reach, y0 = py - reach, y1 = py + reach;
    }
    return x1 <= 0 || y1 <= 0 || x0 >= w || y0 >= h;
}

void Renderer::draw_image(Picture& p, const Image& img, double ox, double oy, double x, double y, double xs, double ys,
                          double angle, const uint32_t (&corners)[4], double alpha) {
    if (xs == 0 || ys == 0) return;
    for (double v : {x, y, xs, ys, angle, alpha})
        if (!std::isfinite(v)) return;
    bool mask = shader_.has_value();
    double turn = std::fmod(angle, 360.0);
    if (painting_ && painting_->over && (!p.solid || unit_to_byte(alpha) != 255)) painting_->blends = true;

    if (std::all_of(corners, corners + 4, [&](uint32_t c) { return c == corners[0]; })) {
        double lx = x - ox * xs, rx = x + (p.w - ox) * xs;
        double ty = y - oy * ys, by = y + (p.h - oy) * ys;
        bool flip_h = lx > rx, flip_v = ty > by;
        if (flip_h) std::swap(lx, rx);
        if (flip_v) std::swap(ty, by);
        int l = snap(tf_.px(lx)), r = snap(tf_.px(rx)), top = snap(tf_.py(ty)), bottom = snap(tf_.py(by));
        if (r <= l || bottom <= top) {
            touch();
            return;
        }
        // Wholly off what is drawn on, it changes no pixel; its copy is still made and
        // counted as the frame's, as drawing it would, so the copies kept stay the same.
        const bool off = misses_target(l, top, r, bottom, turn, snap(tf_.px(x)), snap(tf_.py(y)));
        const Colour k = shaded(corners[0], alpha);
        auto modulate = [&](SDL_Texture* t, Colour m, SDL_BlendMode blend) {
            SDL_SetTextureColorMod(t, m.r, m.g, m.b);
            SDL_SetTextureAlphaMod(t, m.a);
            SDL_SetTextureBlendMode(t, blend);
            return t;
        };
        double px_x = std::abs(xs) * tf_.sx, px_y = std::abs(ys) * tf_.sy;
        int mx = int(std::lround(px_x)), my = int(std::lround(px_y));
        bool whole = turn == 0 && mx >= 1 && my >= 1 && p.w * mx <= 4096 && p.h * my <= 4096 &&
                     std::abs(px_x - mx) < 1e-6 && std::abs(px_y - my) < 1e-6;
        if (whole) {
            Variant v{mx, my, flip_h, flip_v, mask};
            v.crop = true;
            Colour m = k;
            // A flat-coloured picture (a shader's, or text) whose pixels are fully shown or
            // not at all gives the same pixels with its colour in its own copy.
            if ((mask || p.white) && p.solid && k.a == 255) {
                v.mask = true;
                v.tint = uint32_t(k.r) << 16 | uint32_t(k.g) << 8 | k.b;
                m = Colour{255, 255, 255, 255};
            }
            // An opaque picture drawn untinted hides what is under it: a copy gives the
            // pixels blending would (walls, tiles, backdrops).
            const bool cover = p.opaque && m.r == 255 && m.g == 255 && m.b == 255 && m.a == 255;
            const Picture::Area& a = p.shown;
            SDL_Rect dst{l + (flip_h ? p.w - a.x - a.w : a.x) * mx, top + (flip_v ? p.h - a.y - a.h : a.y) * my,
                         a.w * mx, a.h * my};
            // One that covers the whole surface makes the frame's clear needless.
            if (cover && phase_ == Phase::draw && dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= app_w_ &&
                dst.y + dst.h >= app_h_)
                clear_pending_ = false;
            touch();
            SDL_Texture* t = texture(p, img, v);
            if (!t || off) return;  // nothing in it shows
            if (cover) {
                // A copy through SDL (onto the frame itself) reads the copy's own tint.
                SDL_SetTextureColorMod(t, 255, 255, 255);
                SDL_SetTextureAlphaMod(t, 255);
                const PixelRect to = PixelRect{dst.x, dst.y, dst.w, dst.h} & target_rect();
                if (!to.empty())
                    copy_rows(t, SDL_Rect{to.x - dst.x, to.y - dst.y, to.w, to.h}, SDL_Rect{to.x, to.y, to.w, to.h});
                return;
            }
            // Untinted, as SDL would blend it: by its own alpha, or faded if each pixel is opaque or clear.
            if (m.r == 255 && m.g == 255 && m.b == 255 && (m.a == 255 || p.solid) &&
                blend_rows(t, SDL_Rect{0, 0, dst.w, dst.h}, dst, m.a))
                return;
            // A shader's silhouette (afterimages), tinted.
            if (v.mask && v.tint == 0xFFFFFFu && p.solid &&
                blend_rows(t, SDL_Rect{0, 0, dst.w, dst.h}, dst, m.a, uint32_t(m.r) << 16 | uint32_t(m.g) << 8 | m.b))
                return;
            SDL_RenderCopy(sdl_, modulate(t, m, SDL_BLENDMODE_BLEND), nullptr, &dst);
            return;
        }
        touch();
        SDL_Texture* t = modulate(texture(p, img, Variant{1, 1, false, false, mask}), k, SDL_BLENDMODE_BLEND);
        if (off) return;
        SDL_Rect dst{l, top, r - l, bottom - top};
        SDL_Point pivot{snap(tf_.px(x)) - l, snap(tf_.py(y)) - top};
        int flip = (flip_h ? SDL_FLIP_HORIZONTAL : 0) | (flip_v ? SDL_FLIP_VERTICAL : 0);
        // SDL turns clockwise on screen; the game's angles turn counter-clockwise.
        SDL_RenderCopyEx(sdl_, t, nullptr, &dst, -turn, &pivot, SDL_RendererFlip(flip));
        return;
    }

    // Corner colours that differ: a textured quad with the colours blended across it.
    if (painting_ && painting_->over) painting_->blends = true;
    touch();
    double rad = turn * M_PI / 180.0, cs = std::cos(rad), sn = std::sin(rad);
    const double u[4] = {0, double(p.w), double(p.w), 0}, v[4] = {0, 0, double(p.h), double(p.h)};
    SDL_Vertex vert[4];
    for (int i = 0; i < 4; ++i) {
        double dx = (u[i] - ox) * xs, dy = (v[i] - oy) * ys;
        double wx = x + dx * cs + dy * sn, wy = y - dx * sn + dy * cs;
        Colour k = shaded(corners[i], alpha);
        vert[i].position = SDL_FPoint{float(snap(tf_.px(wx))), float(snap(tf_.py(wy)))};
        vert[i].color = SDL_Color{k.r, k.g, k.b, k.a};
        vert[i].tex_coord = SDL_FPoint{float(u[i] / p.w), float(v[i] / p.h)};
    }
    SDL_Texture* t = texture(p, img, Variant{1, 1, false, false, mask});
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, t, vert, 4, idx, 6);
}

void Renderer::draw_sprite(const SpriteAsset& spr, double subimg, double x, double y, double xscale, double yscale,
                           double rot, uint32_t colour, double alpha) {
    int n = int(spr.frames.size());
    if (n == 0 || !std::isfinite(subimg)) return;
    int frame = int(std::fmod(std::floor(subimg), double(n)));
    if (frame < 0) frame += n;
    const Image& img = spr.frames[frame];
    if (img.w <= 0 || img.h <= 0 || img.rgba.size() != size_t(img.w) * img.h * 4) return;
    const uint32_t corners[4] = {colour, colour, colour, colour};
    draw_image(sprite_picture(spr, frame), img, spr.xorigin, spr.yorigin, x, y, xscale, yscale, rot, corners, alpha);
}

void Renderer::fill_quad(double x1, double y1, double x2, double y2, const Colour (&c)[4]) {
    for (double v : {x1, y1, x2, y2})
        if (!std::isfinite(v)) return;
    int l = snap(tf_.px(x1)), r = snap(tf_.px(x2)), top = snap(tf_.py(y1)), bottom = snap(tf_.py(y2));
    if (r <= l || bottom <= top) return;
    if (painting_ && painting_->over && (c[0].a != 255 || c[1].a != 255 || c[2].a != 255 || c[3].a != 255))
        painting_->blends = true;
    touch();
    auto same = [](Colour a, Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    if (same(c[0], c[1]) && same(c[0], c[2]) && same(c[0], c[3])) {
        SDL_SetRenderDrawColor(sdl_, c[0].r, c[0].g, c[0].b, c[0].a);
        SDL_Rect rect{l, top, r - l, bottom - top};
        SDL_RenderFillRect(sdl_, &rect);
        return;
    }
    const float xs[4] = {float(l), float(r), float(r), float(l)},
                ys[4] = {float(top), float(top), float(bottom), float(bottom)};
    SDL_Vertex vert[4];
    for (int i = 0; i < 4; ++i)
        vert[i] = SDL_Vertex{SDL_FPoint{xs[i], ys[i]}, SDL_Color{c[i].r, c[i].g, c[i].b, c[i].a}, SDL_FPoint{0, 0}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, nullptr, vert, 4, idx, 6);
}

void Renderer::draw_rectangle(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, uint32_t c3,
                              uint32_t c4, bool outline) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    // The corner pixels are part of the rectangle: it spans x1 .. x2 + 1.
    double rx = x2 + 1, by = y2 + 1;
    const Colour k[4] = {shaded(c1, alpha_), shaded(c2, alpha_), shaded(c3, alpha_), shaded(c4, alpha_)};
    if (!outline) {
        fill_quad(x1, y1, rx, by, k);
        return;
    }
    // An outline is four one-unit bands; each corner's colour is where it lies
    // in the whole rectangle's blend.
    auto at = [&](double px, double py) {
        double u = rx > x1 ? (px - x1) / (rx - x1) : 0, v = by > y1 ? (py - y1) / (by - y1) : 0;
        auto mix = [&](uint8_t Colour::*ch) {
            double top = k[0].*ch + (k[1].*ch - k[0].*ch) * u, bottom = k[3].*ch + (k[2].*ch - k[3].*ch) * u;
            return uint8_t(std::lround(top + (bottom - top) * v));
        };
        return Colour{mix(&Colour::r), mix(&Colour::g), mix(&Colour::b), mix(&Colour::a)};
    };
    auto band = [&](double l, double t, double r, double b) {
        if (r <= l || b <= t) return;
        const Colour c[4] = {at(l, t), at(r, t), at(r, b), at(l, b)};
        fill_quad(l, t, r, b, c);
    };
    band(x1, y1, rx, std::min(y1 + 1, by));
    if (by - 1 > y1) band(x1, by - 1, rx, by);
    band(x1, y1 + 1, std::min(x1 + 1, rx), by - 1);
    if (rx - 1 > x1) band(rx - 1, y1 + 1, rx, by - 1);
}

void Renderer::draw_text(double x, double y, const std::string& text, double xscale, double yscale, double angle,
                         uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, double alpha) {
    texts_.push_back(DrawnText{text, x, y, c1, phase_ == Phase::gui});
    if (text.empty() || !fonts_.valid(font_)) return;
    Picture* p = text_picture(text);
    if (!p) return;
    // Whole font pixels: a centred text of odd width stays on the font's pixel grid.
    double ox = halign_ == HAlign::left ? 0 : halign_ == HAlign::center ? std::floor(p->w / 2.0) : p->w;
    const uint32_t corners[4] = {c1, c2, c3, c4};
    draw_image(*p, p->owned, ox, 0, x, y, xscale, yscale, angle, corners, alpha);
}

// --- The room's backdrop ---

namespace {
bool whole(double v) { return std::abs(v - std::round(v)) < 1e-9; }
}  // namespace

bool Renderer::can_take_backdrop() const {
    return backdrop_on_ && phase_ == Phase::draw && !drawn_ && alpha_ == 1 && !shader_ && tf_.sx >= 1 && tf_.sy >= 1 &&
           whole(tf_.sx) && whole(tf_.sy);
}

bool Renderer::draw_backdrop(std::span<const BackdropPlane> planes) {
    // Each false from this function comes before anything has reached the surface, so the planes
    // can still be drawn directly.
    if (!can_take_backdrop() || planes.empty()) return false;
    if (planes_.size() != planes.size()) {
        // The cached planes are matched by position, so another number of planes starts afresh.
        // All but the bottom one are painted on a transparent ground.
        drop_backdrop();
        planes_.resize(planes.size());
        for (size_t i = 0; i < planes_.size(); ++i) planes_[i].over = i > 0;
    }
    // A plane found to blend is drawn directly as long as it shows the same: the ones under it need no pieces.
    for (size_t i = 0; i < planes.size(); ++i)
        if (planes_[i].blends && planes_[i].key == planes[i].key) return false;
    // The pieces of all planes are made ready before the first copy: a refusal by the last plane
    // must not leave the others on the surface.
    std::vector<ShownPlane> shown(planes.size());
    for (size_t i = 0; i < planes.size(); ++i)
        if (!show_plane(planes_[i], planes[i], shown[i])) return false;

    // The bottom plane's pieces have the clear colour painted in and fill the view. Lowered before
    // touch(), which would otherwise clear for nothing.
    clear_pending_ = false;
    touch();
    const PixelRect frame{0, 0, app_w_, app_h_};
    const ShownPlane& top = shown.back();
    // The planes under the top one show only where its pieces are not opaque.
    std::vector<PixelRect> open;
    if (shown.size() > 1)
        for (const BackdropPiece& piece : top.b->pieces) {
            // A piece whose mark is not the plane's current clock is kept from an earlier step and
            // lies outside this view.
            if (piece.used != top.b->clock) continue;
            const PixelRect at = top.at(piece);
            for (const PieceArea& a : piece.areas)
                if (a.cover != PieceArea::Cover::opaque)
                    if (const PixelRect o = a.area.moved(at.x, at.y) & frame; !o.empty()) open.push_back(o);
        }
    // From the bottom plane up, so that the top one's mixed areas blend over what lies beneath.
    for (const ShownPlane& plane : shown)
        for (const BackdropPiece& piece : plane.b->pieces) {
            if (piece.used != plane.b->clock) continue;
            if (&plane == &top) {
                copy_piece(plane, piece, frame);
            } else {
                for (const PixelRect& o : open) copy_piece(plane, piece, o);
            }
        }
    return true;
}

// The plane's pieces over the view, made where missing; false if it cannot be kept in pieces.
bool Renderer::show_plane(Backdrop& b, const BackdropPlane& plane, ShownPlane& shown) {
    const int sx = int(std::lround(tf_.sx)), sy = int(std::lround(tf_.sy));
    // A piece holds its layers at whole pixels from its corner, which is where the
    // frame puts them only while they lie at whole room units.
    for (const BackdropPart& part : plane.key)
        if (part.x != std::floor(part.x) || part.y != std::floor(part.y)) return false;
    if (!std::isfinite(plane.x) || !std::isfinite(plane.y)) return false;
    // The view in the plane's own coordinates.
    const double vx = view_x_ - plane.x, vy = view_y_ - plane.y;
    const double size = backdrop_piece;
    // The last column is the one holding the view's final unit, so a view that ends on a border
    // takes no extra piece. If pieces were 100 wide, a view from 250 to 600 would take columns 2
    // to 5.
    const double c0 = std::floor(vx / size), c1 = std::ceil((vx + view_w_) / size) - 1;
    const double r0 = std::floor(vy / size), r1 = std::ceil((vy + view_h_) / size) - 1;
    // The negation also catches NaN. Keeping the first column and row small lets them be turned
    // into ints exactly.
    if (!(c1 >= c0 && r1 >= r0) || std::fabs(c0) > 1e6 || std::fabs(r0) > 1e6) return false;
    const int cols = int(c1 - c0) + 1, rows = int(r1 - r0) + 1;
    // Limits the textures one plane may need for a view, and the side of each.
    if (cols * rows > 48 || backdrop_piece * std::max(sx, sy) > 4096) return false;

    // Pieces over another plane keep no clear colour.
    const uint32_t clear = b.over ? 0 : clear_bgr_;
    // drop_pieces() also resets the blends mark, so a plane that shows something new gets another
    // try at being kept in pieces.
    auto restart = [&] {
        drop_pieces(b);
        b.key = plane.key;
        b.sx = sx;
        b.sy = sy;
        b.clear = clear;
    };
    // The scale and the bottom plane's clear colour are painted into the pieces, so a change in
    // either makes them useless, just as a change of content does.
    if (plane.key != b.key || sx != b.sx || sy != b.sy || clear != b.clear) restart();
    if (b.blends) return false;
    const uint64_t frame = ++b.clock;
    // The plane's origin is snapped once and all its pieces are placed from it; snapping them one
    // by one could open seams.
    shown = ShownPlane{&b, snap(-vx * tf_.sx), snap(-vy * tf_.sy)};
    for (int row = int(r0); row <= int(r1); ++row)
        for (int col = int(c0); col <= int(c1); ++col) {
            backdrop_piece_at(b, col, row, plane.paint).used = frame;
            if (b.blends) {
                // The pieces painted so far are no use. restart() keeps the key and lowers the
                // mark, so the mark is set after it; draw_backdrop() then recognises the plane in
                // the next step and does not paint it again.
                restart();
                b.blends = true;
                return false;
            }
        }
    // The least recently shown go first, keeping this frame's and a ring around them
    // for a step or two of scrolling.
    const size_t keep = size_t(cols * rows + cols + rows);
    while (b.pieces.size() > keep) {
        auto oldest = std::min_element(b.pieces.begin(), b.pieces.end(),
                                       [](const BackdropPiece& x, const BackdropPiece& y) { return x.used < y.used; });
        if (oldest->used == frame) break;
        SDL_DestroyTexture(oldest->texture);
        b.pieces.erase(oldest);
    }
    return true;
}

// The piece's shown areas onto the frame, as far as they lie within `within` (frame pixels).
void Renderer::copy_piece(const ShownPlane& plane, const BackdropPiece& piece, const PixelRect& within) {
    const PixelRect at = plane.at(piece);
    if ((at & within).empty()) return;
    for (const PieceArea& a : piece.areas) {
        if (a.cover == PieceArea::Cover::clear) continue;
        const PixelRect dst = a.area.moved(at.x, at.y) & within;
        if (dst.empty()) continue;
        const SDL_Rect s{dst.x - at.x, dst.y - at.y, dst.w, dst.h}, d{dst.x, dst.y, dst.w, dst.h};
        if (a.cover == PieceArea::Cover::opaque) {
            copy_rows(piece.texture, s, d);
            continue;
        }
        if (blend_rows(piece.texture, s, d, 255)) continue;
        SDL_SetTextureBlendMode(piece.texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(sdl_, piece.texture, &s, &d);
    }
}

// The piece at (col, row), made if missing.
Renderer::BackdropPiece& Renderer::backdrop_piece_at(Backdrop& b, int col, int row, const BackdropPaint& paint) {
    auto& pieces = b.pieces;
    auto found = std::find_if(pieces.begin(), pieces.end(),
                              [&](const BackdropPiece& p) { return p.col == col && p.row == row; });
    if (found != pieces.end()) return *found;
    const int w = backdrop_piece * b.sx, h = backdrop_piece * b.sy;
    // Painted on a canvas, then kept where its rows can be read to be copied (see copy_rows).
    SDL_Texture* t = SDL_CreateTexture(sdl_, pixel_format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!t) throw sdl_error("cannot make a piece of the backdrop");
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    pieces.push_back(BackdropPiece{col, row, t, 0, {}});
    if (canvas_w_ != w || canvas_h_ != h) {
        if (canvas_) SDL_DestroyTexture(canvas_);
        canvas_ = SDL_CreateTexture(sdl_, pixel_format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!canvas_) throw sdl_error("cannot make a piece of the backdrop");
        canvas_w_ = w;
        canvas_h_ = h;
    }

    SDL_Texture* prev = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, canvas_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, b.clear & 255, (b.clear >> 8) & 255, (b.clear >> 16) & 255, b.over ? 0 : 255);
    SDL_RenderClear(sdl_);
    const Transform view = tf_;
    const bool was_clear_pending = clear_pending_;
    const double x = double(col) * backdrop_piece, y = double(row) * backdrop_piece;
    tf_ = Transform{x, y, view.sx, view.sy};
    painting_ = &b;
    paint(x, y, backdrop_piece, backdrop_piece);
    painting_ = nullptr;
    tf_ = view;
    clear_pending_ = was_clear_pending;
    void* px = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &px, &pitch) != 0 ||
        SDL_RenderReadPixels(sdl_, nullptr, pixel_format, px, pitch) != 0)
        throw sdl_error("cannot keep a piece of the backdrop");
    if (b.over && !b.blends)
        read_piece_cover(pieces.back(), static_cast<const uint32_t*>(px), pitch / 4, w, h,
                         cover_cell * std::min(b.sx, b.sy));
    else pieces.back().areas = {PieceArea{{0, 0, w, h}, PieceArea::Cover::opaque}};
    SDL_UnlockTexture(t);
    SDL_SetRenderTarget(sdl_, prev);
    return pieces.back();
}

// Splits a piece into rectangles of cells that are wholly clear, wholly opaque or
// mixed: runs along each row of cells, joined with the same run of the row above.
void Renderer::read_piece_cover(BackdropPiece& piece, const uint32_t* argb, int stride, int w, int h, int cell) {
    using Cover = PieceArea::Cover;
    const int cols = (w + cell - 1) / cell, rows = (h + cell - 1) / cell;
    std::vector<Cover> covers(size_t(cols) * rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            bool any_clear = false, any_opaque = false, any_between = false;
            for (int y = r * cell; y < std::min(h, (r + 1) * cell) && !any_between; ++y)
                for (int x = c * cell; x < std::min(w, (c + 1) * cell); ++x) {
                    const uint32_t a = argb[size_t(y) * stride + x] >> 24;
                    any_clear |= a == 0;
                    any_opaque |= a == 255;
                    any_between |= a != 0 && a != 255;
                }
            covers[size_t(r) * cols + c] = any_between || (any_clear && any_opaque) ? Cover::mixed
                                           : any_opaque                             ? Cover::opaque
                                                                                    : Cover::clear;
        }
    piece.areas.clear();
    std::vector<size_t> above;  // the areas ending on the row above, by their first column
    for (int r = 0; r < rows; ++r) {
        std::vector<size_t> here;
        for (int c = 0; c < cols;) {
            const Cover cover = covers[size_t(r) * cols + c];
            int end = c + 1;
            while (end < cols && covers[size_t(r) * cols + end] == cover) ++end;
            const PixelRect run{c * cell, r * cell, std::min(w, end * cell) - c * cell,
                                std::min(h, (r + 1) * cell) - r * cell};
            auto same = std::find_if(above.begin(), above.end(), [&](size_t i) {
                const PieceArea& a = piece.areas[i];
                return a.cover == cover && a.area.x == run.x && a.area.w == run.w;
            });
            if (same != above.end()) {
                piece.areas[*same].area.h += run.h;
                here.push_back(*same);
            } else {
                here.push_back(piece.areas.size());
                piece.areas.push_back(PieceArea{run, cover});
            }
            c = end;
        }
        above = std::move(here);
    }
}

void Renderer::drop_pieces(Backdrop& b) {
    for (BackdropPiece& p : b.pieces) SDL_DestroyTexture(p.texture);
    b.pieces.clear();
    b.key.clear();
    // No plane is shown at scale 0, so the next show_plane() is sure to restart. The clock and the
    // over mark stay.
    b.sx = b.sy = 0;
    b.blends = false;
}

void Renderer::drop_backdrop() {
    for (Backdrop& b : planes_) drop_pieces(b);
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    canvas_w_ = canvas_h_ = 0;
}

// An opaque copy 1:1 is the source's rows as they are: memcpy's, into the target's own
// pixels. SDL's blitter copies rows at an odd offset (the usual case while the view
// scrolls) a word at a time, and aligned ones past the cache, just before sprites
// blend over them. The software renderer keeps a streaming texture's pixels where a
// lock points, and writes an update straight into a target's; the frame itself (the
// Draw GUI's target) takes the copy through SDL.
void Renderer::copy_rows(SDL_Texture* from, const SDL_Rect& src, const SDL_Rect& dst) {
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    void* px = nullptr;
    int pitch = 0;
    if (target && SDL_LockTexture(from, &src, &px, &pitch) == 0) {
        SDL_UpdateTexture(target, &dst, px, pitch);
        SDL_UnlockTexture(from);
        return;
    }
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl_, from, &src, &dst);
}

// Blending is most of a busy room's drawing, and SDL's blitters take each pixel on its
// own (and, with an alpha, each channel).
bool Renderer::blend_rows(SDL_Texture* from, const SDL_Rect& src, const SDL_Rect& dst, uint8_t fade, uint32_t tint) {
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    if (!target) return false;
    const PixelRect to = PixelRect{dst.x, dst.y, dst.w, dst.h} & target_rect();
    if (to.empty()) return true;
    const SDL_Rect s{src.x + to.x - dst.x, src.y + to.y - dst.y, to.w, to.h}, d{to.x, to.y, to.w, to.h};
    void* px = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(from, &s, &px, &pitch) != 0) return false;
    if (blended_.size() < size_t(to.w) * to.h) blended_.resize(size_t(to.w) * to.h);  // grown, never cleared again
    // Reading the target first draws what is queued for it.
    const bool read = SDL_RenderReadPixels(sdl_, &d, pixel_format, blended_.data(), to.w * 4) == 0;
    const auto* rows = static_cast<const uint32_t*>(px);
    if (read && tint != 0xFFFFFF) blend_silhouette(blended_.data(), to.w, rows, pitch / 4, to.w, to.h, tint, fade);
    else if (read && fade == 255) blend_over(blended_.data(), to.w, rows, pitch / 4, to.w, to.h);
    else if (read) blend_solid(blended_.data(), to.w, rows, pitch / 4, to.w, to.h, fade);
    SDL_UnlockTexture(from);
    if (!read) return false;
    SDL_UpdateTexture(target, &d, blended_.data(), to.w * 4);
    return true;
}

size_t Renderer::backdrop_pieces() const {
    size_t n = 0;
    for (const Backdrop& b : planes_) n += b.pieces.size();
    return n;
}

void Renderer::set_backdrop_cache(bool on) {
    backdrop_on_ = on;
    if (!on) drop_backdrop();
}

// --- Sprites from the application surface ---

int Renderer::sprite_create_from_surface(int x, int y, int w, int h, bool removeback, int xorig, int yorig,
                                         int first_free_number) {
    int l = std::clamp(x, 0, app_w_), t = std::clamp(y, 0, app_h_);
    int r = int(std::clamp<int64_t>(int64_t(x) + std::max(w, 0), 0, app_w_));
    int b = int(std::clamp<int64_t>(int64_t(y) + std::max(h, 0), 0, app_h_));
    if (r <= l || b <= t) return -1;
    settle_clear();
    Image img;
    img.w = r - l;
    img.h = b - t;
    img.rgba.resize(size_t(img.w) * img.h * 4);
    SDL_Texture* prev = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, app_);
    SDL_Rect area{l, t, img.w, img.h};
    int failed = SDL_RenderReadPixels(sdl_, &area, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.w * 4);
    SDL_SetRenderTarget(sdl_, prev);
    if (failed) return -1;
    if (removeback) {
        // The bottom-left pixel's colour becomes transparent everywhere.
        const uint8_t* key = &img.rgba[size_t(img.h - 1) * img.w * 4];
        const uint8_t k0 = key[0], k1 = key[1], k2 = key[2];
        for (size_t i = 0; i < img.rgba.size(); i += 4)
            if (img.rgba[i] == k0 && img.rgba[i + 1] == k1 && img.rgba[i + 2] == k2) img.rgba[i + 3] = 0;
    }
    int number = std::max(first_free_number, next_created_);
    next_created_ = number + 1;
    auto spr = std::make_unique<SpriteAsset>();
    spr->number = number;
    spr->name = "surface sprite " + std::to_string(number);
    spr->width = img.w;
    spr->height = img.h;
    spr->xorigin = xorig;
    spr->yorigin = yorig;
    spr->bbox_right = img.w - 1;
    spr->bbox_bottom = img.h - 1;
    spr->frames.push_back(std::move(img));
    created_[number] = std::move(spr);
    return number;
}

const SpriteAsset* Renderer::created_sprite(int number) const {
    auto it = created_.find(number);
    return it == created_.end() ? nullptr : it->second.get();
}

bool Renderer::sprite_delete(int number) {
    auto it = created_.find(number);
    if (it == created_.end()) return false;
    // Pictures are cached by sprite number and frame; this number does not return, so nothing else
    // would replace the entries. Done before the sprite goes, as its frames are counted here.
    for (int f = 0; f < int(it->second->frames.size()); ++f) {
        auto p = sprite_pictures_.find({number, f});
        if (p != sprite_pictures_.end()) {
            free_picture(p->second);
            sprite_pictures_.erase(p);
        }
    }
    created_.erase(it);
    return true;
}

// --- Display ---

void Renderer::surface_resize(int w, int h) {
    if (w <= 0 || h <= 0 || (w == app_w_ && h == app_h_)) return;
    w = std::min(w, 8192);
    h = std::min(h, 8192);
    if (frame_pending_) compose();  // the finished frame stays readable
    bool drawing = SDL_GetRenderTarget(sdl_) == app_;
    make_application_surface(w, h);
    if (drawing) SDL_SetRenderTarget(sdl_, app_);
    if (phase_ == Phase::draw) use_view_transform();
}

void Renderer::set_gui_size(int w, int h) {
    if (w <= 0 || h <= 0) return;
    gui_w_ = w;
    gui_h_ = h;
    // In the other phases begin_gui() picks the new size up when it sets the transform.
    if (phase_ == Phase::gui) tf_ = Transform{0, 0, double(frame_width) / gui_w_, double(frame_height) / gui_h_};
}

void Renderer::display_reset(int antialias, bool vsync) {
    // Antialiasing is never used: the picture is pixel art scaled by whole numbers.
    // The main loop paces the frames; the setting is only kept for the game to read.
    vsync_ = vsync;
}

void Renderer::window_set_size(int w, int h) {
    // Remembered without a window as well, for attach_window() to apply. A request of 2000 by 100
    // becomes 1600 by 240.
    win_w_ = std::clamp(w, 400, 1600);
    win_h_ = std::clamp(h, 240, 960);
    if (window_) window_->set_size(win_w_, win_h_);
}

void Renderer::window_center() {
    if (window_) window_->center();
}

void Renderer::attach_window(Window* w) {
    window_ = w;
    if (window_) {
        window_->set_size(win_w_, win_h_);
    }
}

}  // namespace tb
