// Feeds arbitrary bytes to the loader as a room's map, in a small data folder
// of its own: a fault names the map in one line of valid UTF-8, and a room that
// loads stays in bounds.
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets_load.h"

namespace {

namespace fs = std::filesystem;

// Replaces a file that is already there. The stream is a temporary, closed at the end of the
// statement, so the whole text is on disk before the loader reads it.
void put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Writes an opaque white image, four bytes per pixel: 48 by 16 takes 3072 bytes. The row stride of
// 0 tells libpng that the rows are tightly packed.
void put_png(const fs::path& p, int w, int h) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(w);
    img.height = png_uint_32(h);
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> px(size_t(w) * h * 4, 0xff);
    if (!png_image_write_to_file(&img, p.c_str(), 0, px.data(), 0, nullptr)) std::abort();
}

// The tables the seed maps use, made once.
const fs::path& folder() {
    // Built on the first call and reused by later inputs, so one run costs one map write instead
    // of a whole data folder.
    static const fs::path dir = [] {
        // mkdtemp fills in the X's in place, which gives each process a folder of its own.
        std::string tmpl = (fs::temp_directory_path() / "tenebrix-room-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        fs::path d = tmpl;
        put(d / "sprites/sprites.json", R"({ "sprites": [
            { "number": 0, "name": "spr_wall", "image": "spr_wall.png", "width": 16, "height": 16 },
            { "number": 1, "name": "spr_tiles", "image": "spr_tiles.png", "frames": 3, "width": 16, "height": 16 },
            { "number": 2, "name": "spr_hero", "image": "spr_hero.png", "width": 8, "height": 12, "xorigin": 4, "yorigin": 11 } ] })");
        put_png(d / "sprites/spr_wall.png", 16, 16);
        // Three frames of 16 pixels side by side, matching the table's entry.
        put_png(d / "sprites/spr_tiles.png", 48, 16);
        put_png(d / "sprites/spr_hero.png", 8, 12);
        put(d / "sounds/sounds.json", R"({ "sounds": [] })");
        put(d / "objects.json", R"({ "objects": [
            { "number": 0, "name": "o_wall", "sprite": "spr_wall" },
            { "number": 1, "name": "o_hero", "sprite": "spr_hero" },
            { "number": 2, "name": "o_view" } ] })");
        put(d / "rooms/rooms.json", R"({ "rooms": [ { "number": 0, "name": "r_fuzz", "file": "r_fuzz.json" } ] })");
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(folder(), ec);
        });
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = folder();
    // Only the map changes between inputs; the tables and images stay as they were made. A fault
    // therefore has to name the map.
    put(dir / "rooms/r_fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    tb::Assets assets;
    auto err = tb::load_assets(dir.string(), assets, tb::LoadOptions{false, false});
    if (err) {
        // A message that message_line leaves unchanged is already in the form it produces.
        if (err->file != "rooms/r_fuzz.json" || err->message.empty()) std::abort();
        // The JSON library's own tag may stand only where the map's text holds it.
        if (tb::message_line(err->message) != err->message || err->message.rfind("[json.exception.", 0) == 0)
            std::abort();
        return 0;
    }
    const tb::RoomAsset* room = assets.room(0);
    if (!room || room->width < 1 || room->width > 65536 || room->height < 1 || room->height > 65536) std::abort();
    // The limits are written as a negated "within bounds" because comparisons with NaN are false,
    // so a NaN offset aborts too. The cast widens the tile count before the multiplication.
    for (const tb::RoomLayer& l : room->layers)
        if (!(std::fabs(l.x) <= 1e6 && std::fabs(l.y) <= 1e6) || l.tiles.size() != size_t(l.columns) * l.rows)
            std::abort();
    // Scales are bounded by magnitude, so negative ones pass; NaN is caught as above.
    for (const tb::PlacedInstance& p : room->instances)
        if (!(std::fabs(p.x) < 1e8 && std::fabs(p.y) < 1e8 && std::fabs(p.xscale) <= 1000 &&
              std::fabs(p.yscale) <= 1000))
            std::abort();
    return 0;
}
