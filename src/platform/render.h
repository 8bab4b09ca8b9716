// The runner's picture. Everything is drawn by SDL's software renderer into
// memory, so a headless run and a windowed one make the same pixels, step for
// step; a window only shows the finished frame.
//
// Each step the kernel calls begin_frame, set_view, then the Draw events draw in
// room coordinates into the application surface (view 0 stretched over it);
// begin_gui puts the application surface onto the frame and the Draw GUI events
// draw over it in GUI coordinates; end_frame finishes the frame and shows it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets.h"
#include "platform/text.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace tb {

class Window;

inline constexpr int frame_width = 1200;  // the finished frame, what a window shows
inline constexpr int frame_height = 720;

// The values are the alignment codes the game passes around (0 left, 1 centre, 2 right).
enum class HAlign { left = 0, center = 1, right = 2 };
inline constexpr HAlign fa_left = HAlign::left;
inline constexpr HAlign fa_center = HAlign::center;
inline constexpr HAlign fa_right = HAlign::right;

// The game's two shaders: the enemies' hit flash and the hero's afterimage.
enum class Shader { red = 0, shadow = 1 };
inline constexpr Shader sh_red = Shader::red;
inline constexpr Shader sh_shadow = Shader::shadow;

enum class Surface { application };
inline constexpr Surface application_surface = Surface::application;

// One text drawn this frame, as the call gave it (room or GUI coordinates).
struct DrawnText {
    std::string text;
    double x = 0, y = 0;
    uint32_t colour = 0;  // blue-green-red, the first corner's
    bool gui = false;     // drawn in the Draw GUI phase
    bool operator==(const DrawnText&) const = default;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // --- The kernel's calls, every step ---
    void begin_frame(uint32_t clear_bgr);                   // clears the application surface
    void set_view(double x, double y, double w, double h);  // room area shown on it
    void begin_gui();
    void end_frame();
    const std::vector<DrawnText>& texts() const { return texts_; }
    void forget_texts() { texts_.clear(); }

    // --- The finished frame (after end_frame): RGBA bytes, frame_width x frame_height, rows packed.
    // A frame cut short in Draw (a room change there, which the game never asks for) leaves the
    // last frame that something read or showed.
    std::span<const uint8_t> pixels() const;
    uint64_t frame_hash() const;  // FNV-1a of pixels()
    // False, with the reason in `why`, if the file could not be written; a
    // failed write leaves no part of a picture.
    bool write_png(const std::string& path, std::string* why = nullptr) const;

    // --- Drawing state ---
    void set_alpha(double a);
    double alpha() const { return alpha_; }
    void set_font(FontId f) { font_ = f; }
    FontId font() const { return font_; }
    void set_halign(HAlign h) { halign_ = h; }
    HAlign halign() const { return halign_; }
    void set_shader(std::optional<Shader> s) { shader_ = s; }
    std::optional<Shader> shader() const { return shader_; }

    // --- Drawing, in the current phase's coordinates ---
    // Frame floor(subimg) modulo the frame count, its origin at (x, y); negative
    // scales mirror about the origin, rot turns counter-clockwise in degrees.
    void draw_sprite(const SpriteAsset& spr, double subimg, double x, double y, double xscale, double yscale,
                     double rot, uint32_t colour, double alpha);
    // Corners c1 top-left, c2 top-right, c3 bottom-right, c4 bottom-left; the
    // corner pixels are included. Uses the drawing alpha.
    void draw_rectangle(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                        bool outline);
    // One line of UTF-8 in the current font and alignment, turned about (x, y).
    void draw_text(double x, double y, const std::string& text, double xscale, double yscale, double angle, uint32_t c1,
                   uint32_t c2, uint32_t c3, uint32_t c4, double alpha);

    // --- Fonts ---
    FontId font_add(const std::string& file, int size) { return fonts_.add(file, size); }
    void set_font_folder(const std::string& dir) { fonts_.set_folder(dir); }  // empty: the executable's
    void set_data_folder(const std::string& dir) { fonts_.set_data_folder(dir); }
    const FontSet& fonts() const { return fonts_; }

    // --- The room's backdrop ---
    // A room's deepest layers are the same picture every frame while what they show
    // stays put. Drawn first in a frame, they come from pieces made once at the view's
    // scale and copied, which also stand in for the frame's clear: the same pixels as
    // drawing them. They come as planes, back to front: layers that move together, a
    // plane shifted from the room by its own amount each frame (a sky that scrolls at
    // its own pace), the first over the clear colour. `key` names what a plane shows
    // (compared, never read); `paint` draws its layers over an area of the plane, the
    // clear colour (the first plane) or nothing (the others) already under it. False
    // when the frame cannot take them (something drawn already, a drawing alpha or
    // shader in force, a view scale of no whole number, a part between room units, a
    // plane over the first that draws pixels neither opaque nor clear, which a piece
    // cannot keep as drawing them shows them): draw them directly then.
    struct BackdropPart {
        const void* source = nullptr;
        double x = 0, y = 0;  // its offset in the plane
        bool operator==(const BackdropPart&) const = default;
    };
    using BackdropPaint = std::function<void(double x, double y, double w, double h)>;
    struct BackdropPlane {
        std::vector<BackdropPart> key;
        BackdropPaint paint;
        double x = 0, y = 0;  // where the plane's origin lies in the room this frame
    };
    bool draw_backdrop(std::span<const BackdropPlane> planes);
    // Whether the frame can take a backdrop now (the first of draw_backdrop's conditions).
    bool can_take_backdrop() const;
    bool draw_backdrop(const std::vector<BackdropPart>& key, const BackdropPaint& paint) {
        const BackdropPlane plane{key, paint};
        return draw_backdrop(std::span(&plane, 1));
    }
    // Checks compare the cached backdrop with drawing it directly.
    void set_backdrop_cache(bool on);
    size_t backdrop_pieces() const;

    // --- Sprites made from the application surface ---
    // A new sprite of one frame holding the given area; -1 if the area is empty.
    int sprite_create_from_surface(int x, int y, int w, int h, bool removeback, int xorig, int yorig,
                                   int first_free_number);
    const SpriteAsset* created_sprite(int number) const;
    bool sprite_delete(int number);  // false if no such sprite was created
    size_t created_sprite_count() const { return created_.size(); }
    // Drops the cached textures of every sprite (after the assets were replaced).
    void forget_textures();
    // Bytes held in the pictures' copies.
    size_t texture_bytes() const { return texture_bytes_; }
    static constexpr size_t texture_budget_bytes() { return texture_budget; }

    // --- Display ---
    void surface_resize(int w, int h);
    int surface_width() const { return app_w_; }
    int surface_height() const { return app_h_; }
    void set_gui_size(int w, int h);
    int gui_width() const { return gui_w_; }
    int gui_height() const { return gui_h_; }
    void display_reset(int antialias, bool vsync);
    bool vsync() const { return vsync_; }
    // The window's size, kept (and applied to the window, if any) within
    // 400 x 240 .. 1600 x 960.
    void window_set_size(int w, int h);
    void window_center();
    int window_width() const { return win_w_; }
    int window_height() const { return win_h_; }
    // A windowed run shows each finished frame in the window; it must outlive
    // the renderer or be detached with nullptr.
    void attach_window(Window* w);

private:
    struct Transform {
        double ox = 0, oy = 0, sx = 1, sy = 1;
        double px(double x) const { return (x - ox) * sx; }
        double py(double y) const { return (y - oy) * sy; }
    };
    // Textures of one picture (a sprite frame or a text), made on first use: the
    // picture as it is, and copies already magnified by whole numbers (and
    // mirrored, or in one flat colour for the shaders and tinted text), which the
    // common draws copy 1:1; stretching or tinting in the blit is several times slower.
    struct Variant {
        int sx = 1, sy = 1;
        bool flip_h = false, flip_v = false;
        bool mask = false;         // every pixel in `tint`, keeping its alpha
        uint32_t tint = 0xFFFFFF;  // 0xRRGGBB
        bool crop = false;         // only the picture's shown area (see Picture::shown)
        auto operator<=>(const Variant&) const = default;
    };
    struct Picture {
        const uint8_t* source = nullptr;  // a sprite frame's pixels it was made from
        int w = 0, h = 0;
        Image owned;          // a text's pixels
        bool white = false;   // already its own mask
        bool opaque = false;  // no pixel lets anything show through
        bool solid = false;   // every pixel fully shown or not at all
        // The smallest area holding every pixel that is not wholly clear: a clear pixel
        // leaves what is under it as it was, so a 1:1 copy needs only this part.
        struct Area {
            int x = 0, y = 0, w = 0, h = 0;
        } shown;
        std::map<Variant, SDL_Texture*> textures;
        uint64_t drawn_in = 0;  // the last frame that drew one of its copies
    };
    struct Colour {
        uint8_t r, g, b, a;
    };

    static void read_cover(Picture& p, const uint8_t* rgba);
    Picture& sprite_picture(const SpriteAsset& spr, int frame);
    Picture* text_picture(const std::string& text);
    SDL_Texture* texture(Picture& p, const Image& img, Variant v);
    void free_picture(Picture& p);
    void drop_textures();          // keeps the pictures, frees their textures
    void drop_undrawn_textures();  // ... of the pictures the present frame has not drawn
    bool misses_target(int l, int top, int r, int bottom, double turn, int px, int py) const;
    struct PixelRect;
    PixelRect target_rect() const;  // what is drawn on now, in its pixels
    void draw_image(Picture& p, const Image& img, double ox, double oy, double x, double y, double xs, double ys,
                    double angle, const uint32_t (&corners)[4], double alpha);
    void fill_quad(double x1, double y1, double x2, double y2, const Colour (&corners)[4]);
    Colour shaded(uint32_t bgr, double alpha) const;
    // The room area of one backdrop piece, in pieces from the plane's origin.
    static constexpr int backdrop_piece = 128;
    // The side of the cells a piece over another plane is sorted into, in room units:
    // small enough that few pixels blend (the tiles' ragged edges), large enough that
    // a frame takes a hundred copies or so.
    static constexpr int cover_cell = 4;
    // A piece is copied rectangle by rectangle: the parts where its plane shows, copied
    // (opaque) or blended (partly clear), and the parts where it hides every plane under
    // it. In the piece's pixels; a piece of the first plane is one opaque rectangle.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
        bool empty() const { return w <= 0 || h <= 0; }
        PixelRect operator&(const PixelRect& o) const {  // the overlap
            const int l = std::max(x, o.x), t = std::max(y, o.y);
            return {l, t, std::min(x + w, o.x + o.w) - l, std::min(y + h, o.y + o.h) - t};
        }
        PixelRect moved(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
    };
    struct PieceArea {
        PixelRect area;
        enum class Cover : uint8_t { clear, opaque, mixed } cover;
    };
    struct BackdropPiece {
        int col = 0, row = 0;
        SDL_Texture* texture = nullptr;
        uint64_t used = 0;
        std::vector<PieceArea> areas;  // clear ones too: where the planes under it show
    };
    struct Backdrop {
        std::vector<BackdropPart> key;
        int sx = 0, sy = 0;
        uint32_t clear = 0;
        bool over = false;    // over another plane: clear where its layers are
        bool blends = false;  // its layers drew a pixel neither opaque nor clear
        std::vector<BackdropPiece> pieces;
        uint64_t clock = 0;
    };
    // The pieces of one plane this frame, and where the frame shows its origin.
    struct ShownPlane {
        Backdrop* b = nullptr;
        int ox = 0, oy = 0;  // the frame's pixel of the plane's point (0, 0)
        // Where the piece lies on the frame.
        PixelRect at(const BackdropPiece& p) const {
            const int w = backdrop_piece * b->sx, h = backdrop_piece * b->sy;
            return {ox + p.col * w, oy + p.row * h, w, h};
        }
    };
    bool show_plane(Backdrop& b, const BackdropPlane& plane, ShownPlane& shown);
    BackdropPiece& backdrop_piece_at(Backdrop& b, int col, int row, const BackdropPaint& paint);
    static void read_piece_cover(BackdropPiece& piece, const uint32_t* argb, int stride, int w, int h, int cell);
    void copy_piece(const ShownPlane& plane, const BackdropPiece& piece, const PixelRect& within);
    // A 1:1 copy without blending from a streaming texture, src and dst within both.
    void copy_rows(SDL_Texture* from, const SDL_Rect& src, const SDL_Rect& dst);
    // A blended copy 1:1 from a streaming texture, src and dst of one size, dst clipped to
    // the target: by its pixels' own alpha (fade 255) or, for pixels each opaque or clear,
    // at the constant alpha `fade`; a white silhouette's also tinted by `tint`. False if it
    // was left to SDL.
    bool blend_rows(SDL_Texture* from, const SDL_Rect& src, const SDL_Rect& dst, uint8_t fade,
                    uint32_t tint = 0xFFFFFF);
    static void drop_pieces(Backdrop& b);
    void drop_backdrop();

    void compose() const;
    // The application surface's rows into `pixels`, in the frame's format; it stays the target.
    bool read_application_surface(void* pixels, int pitch) const;
    void settle_clear() const;  // the frame's clear, put off until something needs it
    void touch();               // before any drawing
    void make_application_surface(int w, int h);
    void use_view_transform();

    SDL_Surface* frame_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* app_ = nullptr;
    int app_w_ = frame_width, app_h_ = frame_height;
    int gui_w_ = 400, gui_h_ = 240;
    double view_x_ = 0, view_y_ = 0, view_w_ = 400, view_h_ = 240;
    Transform tf_;
    enum class Phase { draw, gui, done } phase_ = Phase::done;
    uint32_t clear_bgr_ = 0;
    mutable bool clear_pending_ = false;
    bool drawn_ = false;  // something was drawn since the frame began
    bool backdrop_on_ = true;
    std::vector<Backdrop> planes_;
    Backdrop* painting_ = nullptr;   // the plane whose piece is being painted
    SDL_Texture* canvas_ = nullptr;  // where a piece is painted, before it is kept
    int canvas_w_ = 0, canvas_h_ = 0;

    double alpha_ = 1;
    FontId font_ = FontId::none;
    HAlign halign_ = HAlign::left;
    std::optional<Shader> shader_;

    FontSet fonts_;
    std::map<std::pair<int, int>, Picture> sprite_pictures_;
    std::map<std::pair<int, std::string>, Picture> text_pictures_;
    size_t texture_bytes_ = 0;
    // Once the copies hold more than this, those of pictures the frame has not
    // drawn are dropped, to be made again if they are drawn: a room keeps what it
    // draws, and the rooms left behind give theirs back.
    static constexpr size_t texture_budget = size_t(32) << 20;
    uint64_t frame_number_ = 0;
    mutable std::vector<uint8_t> rgba_;  // the frame in RGBA byte order, made when asked for
    std::vector<uint32_t> blended_;      // the pixels under a blended copy, blended here
    mutable bool rgba_stale_ = true;
    // The frame is made from the application surface only when it is needed.
    mutable bool composed_ = false;       // this frame's application surface is on it
    mutable bool frame_pending_ = false;  // a finished frame is still only on the application surface
    std::map<int, std::unique_ptr<SpriteAsset>> created_;
    int next_created_ = 0;
    std::vector<DrawnText> texts_;

    Window* window_ = nullptr;
    int win_w_ = frame_width, win_h_ = frame_height;
    bool vsync_ = true;
};

}  // namespace tb
