/*
 * Builds small data folders in a temporary directory, breaks them in known ways, and checks what
 * the loader, the sound and image decoders and the replay program make of them. Builders turn
 * samples, pixels and JSON into file bytes. The fixture holds the manifests as editable JSON and
 * writes them all out again before its own load, so a test changes a member first and loads
 * afterwards. Tables of cases pair a fault with words its message must contain. The last suite
 * breaks one file in a copy of the real data folder and runs the program on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include <nlohmann/json.hpp>

#include "fixtures/ogg_pages.h"
#include "fixtures/tone_ogg.h"
#include "platform/assets_load.h"
#include "platform/image_decode.h"
#include "platform/sound_decode.h"
#include "support/files.h"
#include "support/programs.h"

namespace tb {
namespace {

using nlohmann::json;
using test::TempDir;
using test::write_file;

// --- small file builders ---

struct WavSpec {
    uint16_t format = 1;  // 1 PCM, 3 float, 0xFFFE extensible (PCM inside)
    // The builder divides this by eight for the bytes per sample, so 12 gives one byte. The
    // refused 12-bit case carries no samples, so the rounding never reaches its data.
    int bits = 16;
    int channels = 1;
    int rate = 44100;
};

// Samples are interleaved, so a stereo frame takes two entries. For the integer formats they must
// lie from -1 up to but not including 1: at 8 bits, 1.0 would give 128 + 128 = 256 and be stored
// as 0. The data chunk is written last and without a pad byte, and tests that cut bytes off the
// end count on that.
std::vector<uint8_t> wav(const WavSpec& s, const std::vector<double>& samples) {
    std::vector<uint8_t> b;
    // WAV numbers are little-endian, so the low byte goes first whatever the host does:
    // u16(0xFFFE) pushes FE and then FF, and u32 sends its low half before its high one.
    auto u16 = [&](uint32_t v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); };
    auto u32 = [&](uint32_t v) { u16(v & 0xffff), u16(v >> 16); };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
    };
    int bytes = s.bits / 8;
    bool ext = s.format == 0xFFFE;
    // Counts values over all channels, not frames: two values of 16-bit stereo are one frame and 4
    // bytes.
    uint32_t data_size = uint32_t(samples.size() * bytes);
    // The total size is not known yet, so a zero holds its four bytes until the end of the
    // function fills them in.
    tag("RIFF"), u32(0), tag("WAVE");
    // The fmt body takes 16 bytes, or 40 in the extensible form: the same 16 plus the 2 + 2 + 4 +
    // 2 + 14 written in the branch below. If the two disagree, a reader looks for the next chunk
    // in the wrong place.
    tag("fmt "), u32(ext ? 40 : 16), u16(s.format), u16(uint16_t(s.channels)), u32(uint32_t(s.rate));
    // Byte rate, bytes per frame and bits per sample, in that order. For 16-bit stereo at 44100 Hz
    // they are 176400, 4 and 16.
    u32(uint32_t(s.rate * s.channels * bytes)), u16(uint16_t(s.channels * bytes)), u16(uint16_t(s.bits));
    if (ext) {
        u16(22), u16(uint16_t(s.bits)), u32(0), u16(1);  // cbSize, valid bits, mask, sub-format PCM ...
        for (int i = 0; i < 14; ++i) b.push_back(0);     // ... and the rest of its GUID
    }
    tag("LIST"), u32(3), b.insert(b.end(), {'a', 'b', 'c', 0});  // an odd-sized chunk to skip, and its pad byte
    // With no samples the file ends in this 8-byte header, which lets a test remove the whole
    // chunk by cutting 8 bytes.
    tag("data"), u32(data_size);
    for (double v : samples) {
        // Float samples go bit for bit through an integer of the same size and out low byte first.
        // They are neither scaled nor clamped, so a value such as 3.0 reaches the decoder as it
        // is.
        if (s.format == 3 && s.bits == 32) {
            float f = float(v);
            uint32_t u;
            std::memcpy(&u, &f, 4);
            u32(u);
        } else if (s.format == 3) {
            uint64_t u;
            std::memcpy(&u, &v, 8);
            u32(uint32_t(u)), u32(uint32_t(u >> 32));
        } else if (s.bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: 0.5 becomes 64 + 128 = 192 and
            // -0.5 becomes 64.
            b.push_back(uint8_t(std::lround(v * 128) + 128));
        } else {
            // Wider integers are signed and scaled by 2^(bits - 1). At 24 bits, -0.125 becomes
            // -1048576, written as 00 00 F0: the cast to a byte keeps the low eight bits of each
            // shift, which preserves the two's complement form.
            int64_t q = std::llround(v * double(1LL << (s.bits - 1)));
            for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(q >> (8 * i)));
        }
    }
    // The RIFF size leaves out its own tag and size field. Three 16-bit mono samples make 12 + 24
    // + 12 + 8 + 6 = 62 bytes, so 54 is stored. The copy uses the host's byte order, so the host
    // has to be little-endian.
    uint32_t riff = uint32_t(b.size() - 8);
    std::memcpy(&b[4], &riff, 4);
    return b;
}

// Gathers six bits per digit and sends out a byte whenever eight or more are waiting. The text
// "TWFu" has 12, 10 and 8 bits waiting at its second, third and fourth digits, which gives the
// three bytes of "Man". Older bits leave the top of the 32-bit accumulator without harm, because
// the cast to a byte keeps the low eight.
std::vector<uint8_t> from_base64(const char* text) {
    std::vector<uint8_t> out;
    uint32_t acc = 0;
    int bits = 0;
    for (const char* p = text; *p; ++p) {
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* d = std::strchr(digits, *p);
        // Padding, line breaks and other characters outside the alphabet are passed over, so text
        // wrapped over several lines decodes too. Bits left over at the end are dropped.
        if (!d || *p == '=') continue;
        acc = acc << 6 | uint32_t(d - digits);
        // The count is reduced first and then used as the shift: with 12 bits waiting, 4 remain,
        // and acc >> 4 is the finished byte.
        if ((bits += 6) >= 8) out.push_back(uint8_t(acc >> (bits -= 8)));
    }
    return out;
}

// The tone clip with its sample rate set to `rate`, its page checksum made
// good again, so that only the rate is wrong.
std::vector<uint8_t> tone_ogg_at(uint32_t rate) { return test::ogg_at_rate(from_base64(kToneOggBase64), rate); }

// `depth` arrays, one inside the other, around `inner`.
json nested(int depth, json inner = 1) {
    // json::array is spelt out so that each turn adds one array level, with no doubt about how
    // braces would be read. A depth of 0 gives inner itself. In the case that checks the position,
    // the brackets start at column 13 and the root object is the first level, so the 32nd bracket
    // opens the 33rd level, at column 44.
    for (int i = 0; i < depth; ++i) inner = json::array({std::move(inner)});
    return inner;
}

// A group layer holding `depth` groups, one inside the other, each moved by `offset`.
json groups(int depth, double offset) {
    // A cell of 0 is empty and needs no tileset, so the innermost layer is valid and leaves the
    // nesting, offsets or factors as the fault.
    json layer = {{"type", "tilelayer"}, {"name", "deep"}, {"width", 1}, {"height", 1}, {"data", {0}}};
    // Wraps from the inside out, so g0 is the innermost group and the highest number is the one
    // returned. With a depth of 9, the group past the eighth level is therefore g0, which the
    // message has to name. With an offset of 900000 each group is within the limit alone, but two
    // together come to 1800000 and pass 1000000.
    for (int i = 0; i < depth; ++i)
        layer = {{"type", "group"}, {"name", "g" + std::to_string(i)}, {"offsetx", offset}, {"layers", {layer}}};
    return layer;
}

// `doc` as the fixture writes it, with its first `from` made `to`: for what a
// JSON value cannot hold (a field twice, a number past a double, a broken byte).
std::string edited(const json& doc, const std::string& from, const std::string& to) {
    // dump() writes no spaces and sorts the keys of an object, so the text to find must be
    // compact, as in "width":50, and the first match follows key order rather than the order in
    // the fixture's source. Assigned back to a document, the result is a JSON string, which put()
    // writes as raw text.
    std::string text = doc.dump();
    size_t at = text.find(from);
    // A fatal assertion cannot be used in a function that returns a value, so a missing text is
    // recorded as a failure here and the document is returned unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A JSON array of `count` empty arrays.
std::string empty_arrays(size_t count) {
    // The result holds count + 1 values, the outer array included, at about three bytes each.
    // 600000 of them take under 2 MB, so the limit on values is met long before the limit on file
    // size.
    std::string text = "[";
    for (size_t i = 0; i < count; ++i) text += i ? ",[]" : "[]";
    return text + "]";
}

// Pixel colour of sprite frames in the fixture: frame f, pixel (x, y).
uint32_t hero_pixel(int f, int x, int y) { return uint32_t(f * 100 + x) << 24 | uint32_t(y) << 16 | 0x80ff; }

// A small, valid data folder, held as JSON so each test can spoil one thing.
class DataFolder : public ::testing::Test {
public:  // the spoiling lambdas of the fault table reach in
    TempDir dir;
    // The fault cases reach entries by position, so the order matters as much as the numbers:
    // spr_wall is [0] and spr_hero is [1]. Numbers 1 and 2 are unused, spr_wall gives no bbox or
    // origin, and spr_sky gives no frame count, which brings gaps and defaults into an ordinary
    // load.
    json sprites = R"({ "sprites": [
        { "number": 0, "name": "spr_wall", "image": "spr_wall.png", "frames": 1, "width": 16, "height": 16 },
        { "number": 3, "name": "spr_hero", "image": "spr_hero.png", "frames": 2, "width": 8, "height": 12,
          "xorigin": 4, "yorigin": 11, "bbox": [1, 2, 6, 11] },
        { "number": 4, "name": "spr_tiles", "image": "tiles/spr_tiles.png", "frames": 3, "width": 16, "height": 16 },
        { "number": 5, "name": "spr_sky", "image": "spr_sky.png", "width": 4, "height": 4 } ] })"_json;
    // The second entry is marked as music, which makes the loader stream it, while the first is
    // kept as decoded samples. The sound test needs one of each kind.
    json sounds = R"({ "sounds": [
        { "number": 1, "name": "snd_hit", "file": "snd_hit.wav" },
        { "number": 7, "name": "bgm_tone", "file": "bgm_tone.ogg", "music": true } ] })"_json;
    // o_wall stands before its parent o_plat, so names have to resolve whatever the order of the
    // entries. The chain runs o_wall, o_plat, o_pausable, or 67, 127, 54. Fault cases index this
    // array: [0], [1] and [3] are o_pausable, o_wall and o_hero.
    json objects = R"({ "objects": [
        { "number": 54, "name": "o_pausable" },
        { "number": 67, "name": "o_wall", "parent": "o_plat", "sprite": "spr_wall", "mask": null,
          "depth": 10, "visible": false, "persistent": false },
        { "number": 127, "name": "o_plat", "parent": "o_pausable", "sprite": "spr_wall", "depth": 10 },
        { "number": 2, "name": "o_hero", "parent": "o_pausable", "sprite": "spr_hero", "mask": "spr_hero", "depth": 5 },
        { "number": 9, "name": "o_view", "persistent": true, "depth": -100 } ] })"_json;
    // The first entry has number 1 and the second number 0, which tells a starting room chosen by
    // position from one chosen by the lowest number.
    json rooms = R"({ "rooms": [
        { "number": 1, "name": "r_first", "file": "r_first.json" },
        { "number": 0, "name": "r_other", "file": "maps/r_other.json" } ] })"_json;
    // Tiles in the back layer come from the second tileset, whose first gid is 101. The cell
    // 2147483750 is 2^31 + 102, which is gid 102 with Tiled's horizontal flip bit set. Layer order
    // matters: fault cases reach the group as layers[1] and the objects as layers[2], and a
    // layer's place before or after the objects decides its default depth.
    json first = R"({
        "type": "map", "orientation": "orthogonal", "infinite": false,
        "width": 25, "height": 15, "tilewidth": 16, "tileheight": 16, "backgroundcolor": "#ff102030",
        "properties": [ { "name": "speed", "type": "int", "value": 30 } ],
        "tilesets": [ { "firstgid": 1, "source": "other.tsx" }, { "firstgid": 101, "source": "tiles.tsx" } ],
        "layers": [
          { "type": "imagelayer", "name": "sky", "image": "../sprites/spr_sky.png", "offsetx": 3, "offsety": 4,
            "repeatx": true, "parallaxx": 0.25 },
          { "type": "group", "name": "scenery", "offsetx": 16, "parallaxy": 0.5, "layers": [
            { "type": "tilelayer", "name": "back", "width": 3, "height": 2, "parallaxy": -2,
              "data": [0, 101, 102, 103, 2147483750, 0],
              "properties": [ { "name": "tileset", "type": "string", "value": "spr_tiles" } ] } ] },
          { "type": "objectgroup", "name": "instances", "objects": [
            { "id": 1, "type": "o_wall", "x": 0, "y": 224, "width": 400, "height": 16 },
            { "id": 2, "type": "o_hero", "x": 100, "y": 200, "point": true,
              "properties": [ { "name": "xscale", "type": "int", "value": -1 },
                              { "name": "init", "type": "float", "value": 352 },
                              { "name": "image_speed", "type": "float", "value": -0.5 } ] },
            { "id": 3, "class": "o_hero", "x": 120.5, "y": 180, "width": 16, "height": 24 },
            { "id": 4, "type": "", "class": "o_view", "x": 0, "y": 0, "width": 0, "height": 0 } ] },
          { "type": "imagelayer", "name": "fog", "image": "",
            "properties": [ { "name": "colour", "type": "color", "value": "#ff0000ff" } ] },
          { "type": "tilelayer", "name": "front", "width": 1, "height": 1, "data": [0],
            "properties": [ { "name": "depth", "type": "int", "value": -5 } ] } ] })"_json;
    // Gives no speed, colour or infinite flag, so it shows what the loader fills in. With no
    // layers of its own, it is also where cases put their own layers, sizes or whole texts without
    // disturbing the room whose contents are checked.
    json other = R"({ "type": "map", "orientation": "orthogonal", "width": 50, "height": 15,
        "tilewidth": 16, "tileheight": 16, "layers": [] })"_json;
    // The default spec makes three 16-bit mono frames at 44100 Hz. The values are exact in 16
    // bits, so the decoded ones can be compared closely.
    std::vector<uint8_t> hit_wav = wav({}, {0.5, -0.5, 0.25});
    std::vector<uint8_t> tone_ogg = from_base64(kToneOggBase64);

    std::string root() const { return dir.str(); }
    std::filesystem::path at(const std::string& rel) const { return dir.path() / rel; }

    // A document that is null stands for a missing file, a string for a file's raw text.
    void put(const std::string& rel, const json& doc) {
        // Skipping is enough to make a file missing, because write() has emptied the folder
        // beforehand.
        if (doc.is_null()) return;
        // get gives the text itself. dump() would add quotes and escapes, and so turn deliberately
        // broken JSON into a valid JSON string.
        write_file(at(rel), doc.is_string() ? doc.get<std::string>() : doc.dump());
    }

    void write() {
        // Removes what the last write left, or a document that a case sets to null would still be
        // found on disk. The folder itself goes too, so write_file has to create the directories
        // it needs.
        std::filesystem::remove_all(dir.path());
        put("sprites/sprites.json", sprites);
        write_file(at("sprites/spr_wall.png"), test::png(16, 16, [](int, int) { return 0xffffffffu; }));
        // One 16x12 strip holds two 8x12 frames side by side: column 11 belongs to frame 11 / 8 =
        // 1, at pixel 11 % 8 = 3. The frame number goes into the red channel, so a strip cut at
        // the wrong column gives wrong colours.
        write_file(at("sprites/spr_hero.png"),
                   test::png(16, 12, [](int x, int y) { return hero_pixel(x / 8, x % 8, y); }));
        // 48 pixels are three frames of 16. The subfolder makes the loader follow a manifest path
        // that has a directory part.
        write_file(at("sprites/tiles/spr_tiles.png"), test::png(48, 16, [](int, int) { return 0x00ff00ffu; }));
        write_file(at("sprites/spr_sky.png"), test::png(4, 4, [](int, int) { return 0x0000ffffu; }));
        put("sounds/sounds.json", sounds);
        write_file(at("sounds/snd_hit.wav"), hit_wav);
        write_file(at("sounds/bgm_tone.ogg"), tone_ogg);
        put("objects.json", objects);
        put("rooms/rooms.json", rooms);
        put("rooms/r_first.json", first);
        put("rooms/maps/r_other.json", other);
    }

    // Rewrites the whole folder from the members before loading, so changes made to files on disk
    // are lost here. Tests that edit files directly call write() themselves and then load_assets.
    // An empty result means success; otherwise it holds the file and the fault.
    std::optional<LoadError> load(Assets& out, LoadOptions opts = {}) {
        write();
        return load_assets(root(), out, opts);
    }
};

// Reads each table back through the lookups by number. The pointers kept in variables are asserted
// before they are used, because a lookup of an unused number gives null, as the gap at sprite 1
// shows.
TEST_F(DataFolder, LoadsEveryTable) {
    Assets a;
    auto err = load(a);
    ASSERT_FALSE(err) << err->what();

    const SpriteAsset* hero = a.sprite(3);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->name, "spr_hero");
    EXPECT_EQ(hero->frame_count, 2);
    EXPECT_EQ(std::make_tuple(hero->width, hero->height, hero->xorigin, hero->yorigin), std::make_tuple(8, 12, 4, 11));
    EXPECT_EQ(std::make_tuple(hero->bbox_left, hero->bbox_top, hero->bbox_right, hero->bbox_bottom),
              std::make_tuple(1, 2, 6, 11));
    const SpriteAsset* wall = a.sprite(0);
    ASSERT_TRUE(wall);
    // The right and bottom edges of the box are inclusive: a frame 16 pixels wide ends at 15, not
    // 16.
    EXPECT_EQ(std::make_tuple(wall->bbox_left, wall->bbox_top, wall->bbox_right, wall->bbox_bottom),
              std::make_tuple(0, 0, 15, 15))
        << "no bbox: the whole frame";
    EXPECT_FALSE(a.sprite(1)) << "gaps stay empty";
    EXPECT_EQ(a.sprite_numbers.at("spr_tiles"), 4);

    const ObjectDef* o_wall = a.object(67);
    ASSERT_TRUE(o_wall);
    EXPECT_EQ(o_wall->parent, 127);
    EXPECT_EQ(o_wall->sprite, 0);
    // A null mask loads as -1. Zero could not stand for none, since spr_wall is a real sprite with
    // number 0.
    EXPECT_EQ(o_wall->mask, -1);
    EXPECT_FALSE(o_wall->visible);
    EXPECT_EQ(o_wall->depth, 10);
    EXPECT_EQ(a.object(2)->mask, 3);
    EXPECT_TRUE(a.object(9)->persistent);
    EXPECT_EQ(a.object(9)->parent, -1);
    // The test for kind walks up the parents, 67 to 127 to 54, and an object counts as its own
    // kind. It does not work downwards, so 54 is not a 67.
    EXPECT_TRUE(a.object_is(67, 54));
    EXPECT_TRUE(a.object_is(67, 67));
    EXPECT_FALSE(a.object_is(9, 54));
    EXPECT_FALSE(a.object_is(54, 67));

    EXPECT_EQ(a.first_room, 1) << "the room table's first entry, whatever its number";
    const RoomAsset* other = a.room(0);
    ASSERT_TRUE(other);
    // Sizes are tiles times tile size: 50 × 16 = 800 and 15 × 16 = 240. The map gives no speed, so
    // 60 is the default.
    EXPECT_EQ(std::make_tuple(other->width, other->height, other->speed), std::make_tuple(800, 240, 60));

    const SoundAsset* hit = a.sound(1);
    ASSERT_TRUE(hit);
    EXPECT_FALSE(hit->music);
    EXPECT_TRUE(a.sound(7)->music);
}

TEST_F(DataFolder, SpriteFramesAreCutFromTheStrip) {
    Assets a;
    auto err = load(a);
    ASSERT_FALSE(err) << err->what();
    const SpriteAsset& hero = *a.sprite(3);
    ASSERT_EQ(hero.frames.size(), 2u);
    for (int f = 0; f < 2; ++f) {
        const Image& img = hero.frames[f];
        // The sizes are asserted rather than expected, because the indexing below would run past
        // the end of a smaller buffer.
        ASSERT_EQ(img.w, 8);
        ASSERT_EQ(img.h, 12);
        ASSERT_EQ(img.rgba.size(), 8u * 12 * 4);
        for (int y : {0, 5, 11})
            for (int x : {0, 3, 7}) {
                uint32_t want = hero_pixel(f, x, y);
                // Rows are packed without padding at four bytes a pixel: pixel (3, 5) of a frame 8
                // wide starts at byte (5 × 8 + 3) × 4 = 172.
                const uint8_t* p = &img.rgba[(size_t(y) * 8 + x) * 4];
                // The bytes are put together one by one, red highest and alpha lowest, so the
                // comparison with hero_pixel does not depend on the host's byte order.
                uint32_t got = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
                EXPECT_EQ(got, want) << "frame " << f << " pixel " << x << "," << y;
            }
    }
}

// Strips and sounds are decoded ahead of the manifests' checks; the first fault in a manifest's
// order is still the one named, and one file drawn on by two sprites serves both.
TEST_F(DataFolder, MediaDecodedAheadKeepTheManifestsOrder) {
    // The folder is written once; each case then replaces the sprite manifest and, where a fault
    // is expected, the wall strip. The fixture's load() would not do here, as it would write the
    // good strip back.
    write();
    std::vector<uint8_t> spoilt = test::png(16, 16, [](int, int) { return 0xffffffffu; });
    // A PNG ends in a 12-byte end chunk, and before that come the 4 checksum bytes of the image
    // data. The byte 20 from the end is therefore the first of the last four data bytes.
    spoilt[spoilt.size() - 20] ^= 0xff;  // inside the image data: only a full decode finds it
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* file;
        const char* message;  // the start of the fault; empty: loads
    };
    // clang-format off
    const Case cases[] = {
        {"a spoilt strip before a bad entry", [](json& m) { m["sprites"][1]["width"] = "wide"; },
         "sprites/spr_wall.png", "cannot be decoded: "},
        {"a bad entry before a spoilt strip",
         [](json& m) {
             // Brings spr_sky to the front and sends spr_wall to the end, so the bad height stands
             // before the spoilt strip in manifest order.
             std::swap(m["sprites"][0], m["sprites"][3]);
             m["sprites"][0]["height"] = -1;
         },
         "sprites/sprites.json", "sprites[0]"},
        {"one file, two sprites",
         [](json& m) {
             m["sprites"][0]["image"] = "spr_sky.png";
             // The frame takes the size of the shared 4x4 image. The spoilt spr_wall.png is still
             // on disk from the earlier cases, but no entry names it any more.
             m["sprites"][0]["width"] = m["sprites"][0]["height"] = 4;
         },
         "", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes its own copy of the manifest, so one change does not carry over into
        // the next case.
        json manifest = sprites;
        c.change(manifest);
        put("sprites/sprites.json", manifest);
        if (*c.file) write_file(at("sprites/spr_wall.png"), spoilt);
        Assets a;
        auto err = load_assets(root(), a);
        if (!*c.file) {
            ASSERT_FALSE(err) << err->what();
            ASSERT_EQ(a.sprite(0)->frames.size(), 1u);
            EXPECT_EQ(a.sprite(0)->frames[0].rgba, a.sprite(5)->frames[0].rgba);
            continue;
        }
        ASSERT_TRUE(err);
        EXPECT_EQ(err->file, c.file);
        // With position 0, rfind can match at the start and nowhere else, so the result is either
        // 0 or npos.
        EXPECT_EQ(err->message.rfind(c.message, 0), 0u) << err->message;
    }
    // Sounds alike: a broken sound before a bad entry is the fault named.
    write();
    json with_bad_entry = sounds;
    // A text where a boolean belongs, placed in the entry after the sound that is broken below.
    with_bad_entry["sounds"][1]["music"] = "often";
    put("sounds/sounds.json", with_bad_entry);
    write_file(at("sounds/snd_hit.wav"), std::string("RIFF\x04\0\0\0WAVE"));
    Assets a;
    auto err = load_assets(root(), a);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->file, "sounds/snd_hit.wav") << err->what();
}

TEST_F(DataFolder, RoomsPlaceInstancesAndLayers) {
    Assets a;
    auto err = load(a);
    ASSERT_FALSE(err) << err->what();
    const RoomAsset& r = *a.room(1);
    EXPECT_EQ(r.name, "r_first");
    // 25 × 16 = 400 and 15 × 16 = 240. The speed of 30 comes from the map's own property, unlike
    // the default of 60 in the other room.
    EXPECT_EQ(std::make_tuple(r.width, r.height, r.speed), std::make_tuple(400, 240, 30));
    // #ff102030 loses its alpha ff, and red 10 and blue 30 change places, which gives 0x302010.
    EXPECT_EQ(r.background, 0x302010u) << "#aarrggbb to blue-green-red";

    ASSERT_EQ(r.instances.size(), 4u);
    const PlacedInstance& wall = r.instances[0];
    EXPECT_EQ(wall.object, "o_wall");
    // A rectangle is measured in sprites: 400 / 16 = 25 across and 16 / 16 = 1 down. spr_wall has
    // its origin at the corner, so the position stays where the map has it.
    EXPECT_EQ(std::make_tuple(wall.x, wall.y, wall.xscale, wall.yscale), std::make_tuple(0.0, 224.0, 25.0, 1.0));
    const PlacedInstance& hero = r.instances[1];
    // A point object keeps its position without any shift by the origin, and its scale comes from
    // properties. yscale is not given and stays 1.
    EXPECT_EQ(std::make_tuple(hero.x, hero.y, hero.xscale, hero.yscale), std::make_tuple(100.0, 200.0, -1.0, 1.0));
    EXPECT_EQ(hero.init, 352.0);
    EXPECT_EQ(hero.image_speed, -0.5);
    // A rectangle over a sprite with its origin at (4, 11): twice its size, the
    // instance at the rectangle's corner plus the scaled origin.
    const PlacedInstance& big = r.instances[2];
    EXPECT_EQ(big.object, "o_hero") << "Tiled 1.9 names the object in class";
    // 16 / 8 and 24 / 12 both give a scale of 2. The origin (4, 11) is scaled with it and added to
    // the corner: 120.5 + 4 × 2 = 128.5 and 180 + 11 × 2 = 202.
    EXPECT_EQ(std::make_tuple(big.x, big.y, big.xscale, big.yscale), std::make_tuple(128.5, 202.0, 2.0, 2.0));
    EXPECT_EQ(r.instances[3].object, "o_view") << "an empty type falls back to class; zero size is a point";

    // Five entries at the top of the map give four layers: the object layer turns into instances,
    // and the group is replaced by the tile layer inside it.
    ASSERT_EQ(r.layers.size(), 4u);
    const RoomLayer& sky = r.layers[0];
    EXPECT_EQ(sky.kind, RoomLayer::Kind::image);
    EXPECT_EQ(sky.sprite, 5) << "named by its image file";
    EXPECT_EQ(std::make_tuple(sky.x, sky.y, sky.hrepeat, sky.vrepeat), std::make_tuple(3.0, 4.0, true, false));
    EXPECT_EQ(std::make_pair(sky.parallax_x, sky.parallax_y), std::make_pair(0.25, 1.0)) << "parallax 1 unless given";
    const RoomLayer& back = r.layers[1];
    EXPECT_EQ(back.kind, RoomLayer::Kind::tiles);
    EXPECT_EQ(back.x, 16.0) << "group offsets add up";
    // Vertically, the group's 0.5 times the layer's -2 is -1. Horizontally neither gives a factor,
    // so the product stays 1.
    EXPECT_EQ(std::make_pair(back.parallax_x, back.parallax_y), std::make_pair(1.0, -1.0))
        << "groups' parallax multiplies";
    EXPECT_EQ(back.tileset_sprite, 4);
    EXPECT_EQ(std::make_tuple(back.columns, back.rows, back.tile_w, back.tile_h), std::make_tuple(3, 2, 16, 16));
    // 0 stays an empty cell, and other ids become gid - 101 + 1, so 101 is 1 and 103 is 3.
    // 2147483750 first loses its flip bit, which leaves 102 and so tile 2.
    EXPECT_EQ(back.tiles, (std::vector<int>{0, 1, 2, 3, 2, 0}))
        << "ids count from the tileset's first gid; flips dropped";
    const RoomLayer& fog = r.layers[2];
    EXPECT_EQ(fog.kind, RoomLayer::Kind::background);
    // #ff0000ff is opaque blue, and blue takes the high byte in this order.
    EXPECT_EQ(fog.colour, 0xff0000u);
    // Under the instances: far behind every object, the deeper the further down.
    EXPECT_EQ(sky.depth, 1100);
    // The lower layer closest to the instances lies at 1000 and the one below it at 1100. A
    // greater depth is further behind, and both are far past the 5 and 10 that the placed actors
    // use.
    EXPECT_EQ(back.depth, 1000);
    // Over the instances: just in front of the actors, unless given.
    EXPECT_EQ(fog.depth, -10);
    // A depth property replaces the default. This layer also shows that a tile layer whose cells
    // are all 0 loads without a tileset property.
    EXPECT_EQ(r.layers[3].depth, -5);
}

TEST_F(DataFolder, SoundsAreStereoAt44100) {
    Assets a;
    auto err = load(a);
    ASSERT_FALSE(err) << err->what();
    const SoundAsset& hit = *a.sound(1);
    EXPECT_EQ(hit.rate, 44100);
    EXPECT_EQ(hit.channels, 2);
    ASSERT_EQ(hit.samples.size(), 6u) << "mono frames are doubled into both sides";
    EXPECT_FLOAT_EQ(hit.samples[0], 0.5f);
    EXPECT_FLOAT_EQ(hit.samples[1], 0.5f);
    EXPECT_FLOAT_EQ(hit.samples[4], 0.25f);

    // The Ogg clip: 22050 Hz stereo, 440 Hz left and 880 Hz right, 0.05 s.
    // It is music, so it is streamed: read as the mixer reads it.
    const SoundAsset& tone = *a.sound(7);
    EXPECT_EQ(tone.rate, 44100);
    // Going from 22050 to 44100 Hz doubles the number of frames and must leave the length alone.
    // The margin of 0.003 s is about 132 output frames.
    EXPECT_NEAR(tone.length_seconds(), 0.05, 0.003);
    // Streamed music keeps its samples vector empty, so its frames have to be fetched through a
    // reader.
    ASSERT_TRUE(tone.stream);
    EXPECT_TRUE(tone.samples.empty());
    std::vector<float> samples(tone.frames() * 2);
    SoundStreamReader reader(tone.stream);
    // Frames are asked for in rising order, and each call fills two floats: the left side at 2f
    // and the right at 2f + 1. The buffer was sized for that beforehand.
    for (uint64_t f = 0; f < tone.frames(); ++f) reader.frame(f, &samples[2 * f]);
    // Counts sign changes on one side of the interleaved samples by comparing each value with the
    // one two places before it. A sine crosses zero twice a cycle, so 440 Hz for 0.05 s is 22
    // cycles and 44 crossings. Swapped sides would exchange the two counts and fail both checks.
    auto crossings = [&](int side) {
        int n = 0;
        for (size_t i = 2 + side; i < samples.size(); i += 2) n += (samples[i - 2] < 0) != (samples[i] < 0);
        return n;
    };
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // A lower bound on the peak rules out a nearly silent clip, in which faint noise alone could
    // produce crossings.
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_NEAR(crossings(0), 44, 6) << "440 Hz for 0.05 s on the left";
    EXPECT_NEAR(crossings(1), 88, 8) << "880 Hz on the right";
}

// Every case goes through wav() and back, so builder and decoder have to agree on the format. Mono
// values appear twice in the expected output. In the 22050 Hz case two frames become four: 0, the
// midpoint 0.25, then 0.5, and 0.5 again because no later frame is left to move towards.
TEST(SoundDecode, WavSampleFormats) {
    struct Case {
        const char* what;
        WavSpec spec;
        std::vector<double> in;
        std::vector<float> out;  // stereo at 44100
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"8-bit mono", {1, 8, 1, 44100}, {0.5, -0.5}, {0.5f, 0.5f, -0.5f, -0.5f}},
        {"16-bit stereo", {1, 16, 2, 44100}, {0.25, -0.75}, {0.25f, -0.75f}},
        {"24-bit mono", {1, 24, 1, 44100}, {-0.125}, {-0.125f, -0.125f}},
        {"32-bit stereo", {1, 32, 2, 44100}, {0.5, 0.125}, {0.5f, 0.125f}},
        {"float mono", {3, 32, 1, 44100}, {0.375}, {0.375f, 0.375f}},
        {"double stereo", {3, 64, 2, 44100}, {-0.25, 0.5}, {-0.25f, 0.5f}},
        {"extensible 16-bit", {0xFFFE, 16, 2, 44100}, {0.5, -0.25}, {0.5f, -0.25f}},
        {"out-of-range float is clamped", {3, 32, 1, 44100}, {3.0}, {1.0f, 1.0f}},
        {"22050 Hz mono, interpolated", {1, 16, 1, 22050}, {0.0, 0.5}, {0.f, 0.f, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecodedSound d;
        auto err = decode_sound(wav(c.spec, c.in), d);
        ASSERT_FALSE(err) << *err;
        EXPECT_EQ(d.rate, 44100);
        EXPECT_EQ(d.channels, 2);
        ASSERT_EQ(d.samples.size(), c.out.size());
        // 1/256 is half a step of the 8-bit format, the coarsest one in the table.
        for (size_t i = 0; i < c.out.size(); ++i) EXPECT_NEAR(d.samples[i], c.out[i], 1.0 / 256) << "sample " << i;
    }
    // The ends of the rates played, and the Ogg clip moved to them.
    for (int rate : {8000, 192000}) {
        DecodedSound d;
        // This is 0.01 s of stereo silence. At 8000 Hz the 160 values are 80 frames, and 80 ×
        // 44100 / 8000 = 441; at 192000 Hz 1920 frames come down to the same 441.
        auto err = decode_sound(wav({1, 16, 2, rate}, std::vector<double>(2 * size_t(rate) / 100)), d);
        ASSERT_FALSE(err) << *err;
        EXPECT_EQ(d.samples.size(), 2u * 441) << rate << " Hz for 0.01 s";
        err = decode_sound(tone_ogg_at(uint32_t(rate)), d);
        ASSERT_FALSE(err) << *err;
        EXPECT_FALSE(d.samples.empty());
    }
}

// Several cases sit just past a limit, so a bound moved by one shows up: 7999 and 192001 Hz are
// one step outside the rates that the test above accepts, and the long WAV holds one sample more
// than 180 s at 8000 Hz.
TEST(SoundDecode, RejectsWhatItCannotPlay) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    std::vector<uint8_t> truncated = wav({}, {0.1, 0.2, 0.3, 0.4});
    // Four 16-bit samples declare 8 bytes of data, and after the cut 5 of them remain.
    truncated.resize(truncated.size() - 3);
    std::vector<uint8_t> no_data = wav({}, {});
    // Without samples the last 8 bytes are the data chunk's header, so cutting them leaves a file
    // with its fmt and LIST chunks and no data chunk at all.
    no_data.resize(no_data.size() - 8);
    std::vector<uint8_t> ogg = from_base64(kToneOggBase64);
    ogg.resize(200);
    // A comment count whose size in pointers wraps around 32 bits.
    std::vector<uint8_t> comments = from_base64(kToneOggBase64);
    const char header[] = "\x03vorbis";
    // Finds the Vorbis comment header by its type byte 3 and the word after it. The range covers 7
    // bytes, which leaves out the literal's closing zero.
    auto at = std::search(comments.begin(), comments.end(), header, header + 7);
    ASSERT_NE(at, comments.end());
    size_t vendor = size_t(at - comments.begin()) + 7;
    // After those 7 bytes come a 4-byte vendor length, the vendor text and then the comment count.
    // The low byte of the length is the only one read, so the clip's vendor text must be shorter
    // than 256 bytes.
    size_t count = vendor + 4 + comments[vendor];
    // Stored low byte first, the count is 0x20000001, or 536870913. At 8 bytes a pointer that
    // makes 2^32 + 8, of which 32 bits keep just 8.
    comments[count] = 1, comments[count + 1] = 0, comments[count + 2] = 0, comments[count + 3] = 0x20;
    // clang-format off
    const std::vector<Case> cases = {
        {"three channels", wav({1, 16, 3, 44100}, {0, 0, 0}), "3 channels"},
        {"12-bit", wav({1, 12, 1, 44100}, {}), "12-bit"},
        {"A-law", wav({6, 8, 1, 44100}, {0}), "format 6"},
        {"rate 0", wav({1, 16, 1, 0}, {0}), "sample rate"},
        {"data past the end", truncated, "data chunk runs past the end"},
        {"no data chunk", no_data, "no data chunk"},
        {"not audio", {'h', 'e', 'l', 'l', 'o'}, "neither Ogg Vorbis nor WAV"},
        {"empty", {}, "neither Ogg Vorbis nor WAV"},
        {"Ogg cut short", ogg, "Ogg"},
        {"Ogg comment count absurd", comments, "comment header is corrupt"},
        {"no channels", wav({1, 16, 0, 44100}, {}), "0 channels"},
        {"rate 1", wav({1, 16, 1, 1}, {0}), "sample rate of 1 Hz; sounds are played from 8000 to 192000 Hz"},
        {"rate 100", wav({1, 16, 1, 100}, {0}), "sample rate of 100 Hz"},
        {"rate 7999", wav({1, 16, 1, 7999}, {0}), "sample rate of 7999 Hz"},
        {"rate 192001", wav({1, 16, 1, 192001}, {0}), "sample rate of 192001 Hz"},
        {"Ogg at 100 Hz", tone_ogg_at(100), "sample rate of 100 Hz"},
        {"Ogg at 400000 Hz", tone_ogg_at(400000), "sample rate of 400000 Hz"},
        {"WAV over three minutes", wav({1, 8, 1, 8000}, std::vector<double>(180 * 8000 + 1)), "longer than the 3 minutes"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loads without decoding rely on probing, so a file has to be refused in both modes, with
        // the same words.
        for (bool probe : {false, true}) {
            DecodedSound d;
            auto err = decode_sound(c.bytes, d, probe);
            ASSERT_TRUE(err) << (probe ? "probing" : "decoding");
            EXPECT_NE(err->find(c.message), std::string::npos) << *err;
        }
    }
}

TEST_F(DataFolder, WithoutDecodingOnlyHeadersAreRead) {
    Assets a;
    // With both options off no pixels are kept, but references and rooms still have to resolve.
    // The number of frames is known without cutting the strip.
    auto err = load(a, LoadOptions{false, false});
    ASSERT_FALSE(err) << err->what();
    EXPECT_EQ(a.sprite(3)->frame_count, 2);
    EXPECT_TRUE(a.sprite(3)->frames.empty());
    EXPECT_TRUE(a.sound(7)->samples.empty());
    EXPECT_EQ(a.room(1)->instances.size(), 4u) << "rooms are read all the same";
}

// One spoiled thing per case; the load must fail naming the file and the fault,
// with and without decoding.
TEST_F(DataFolder, FaultsNameTheFileAndTheFault) {
    // A case changes the fixture's members, or replaces a document by its text when no JSON value
    // could hold the fault. The file is compared whole, while the message is searched for, so a
    // case gives just the words that matter. The expected room bounds agree with each other: 4096
    // tiles of 16 pixels and 16 tiles of 4096 pixels are both 65536.
    struct Case {
        const char* what;
        std::function<void(DataFolder&)> spoil;
        const char* file;
        const char* message;
    };
    // The return type is written out because plain deduction would drop the reference, and a case
    // would then change a copy and spoil nothing.
    auto obj = [](DataFolder& f, int i) -> json& { return f.objects["objects"][i]; };
    // layers[2] is the map's object layer. Its objects are, in order, o_wall, o_hero as a point,
    // o_hero as a rectangle, and o_view.
    auto inst = [](DataFolder& f, int i) -> json& { return f.first["layers"][2]["objects"][i]; };
    // clang-format off
    const std::vector<Case> cases = {
        {"objects.json is not JSON", [](DataFolder& f) { f.objects = "{ \"objects\": [ "; }, "objects.json", "not valid JSON"},
        {"objects.json missing", [](DataFolder& f) { f.objects = nullptr; }, "objects.json", "file not found"},
        {"object number reused", [&](DataFolder& f) { obj(f, 3)["number"] = 67; }, "objects.json", "number 67 is already used by \"o_wall\""},
        {"object name reused", [&](DataFolder& f) { obj(f, 3)["name"] = "o_plat"; }, "objects.json", "\"o_plat\" is already used"},
        {"unknown parent", [&](DataFolder& f) { obj(f, 1)["parent"] = "o_plta"; }, "objects.json", "parent \"o_plta\" is not an object"},
        {"parent loop", [&](DataFolder& f) { obj(f, 0)["parent"] = "o_wall"; }, "objects.json", "objects[0] \"o_pausable\": its chain of parents leads back to itself"},
        {"unknown sprite", [&](DataFolder& f) { obj(f, 3)["sprite"] = "spr_heroo"; }, "objects.json", "sprite \"spr_heroo\" is not in sprites/sprites.json"},
        {"unknown mask", [&](DataFolder& f) { obj(f, 3)["mask"] = "spr_x"; }, "objects.json", "mask \"spr_x\""},
        {"misspelt field", [&](DataFolder& f) { obj(f, 3)["dpeth"] = 3; }, "objects.json", "unknown field \"dpeth\""},
        {"number as text", [&](DataFolder& f) { obj(f, 3)["number"] = "2"; }, "objects.json", "objects[3].number: expected an integer"},
        {"negative number", [&](DataFolder& f) { obj(f, 3)["number"] = -1; }, "objects.json", "expected an integer from 0"},
        {"huge number", [&](DataFolder& f) { obj(f, 3)["number"] = 2000000000; }, "objects.json", "expected an integer from 0 to 65535"},
        {"strip too short", [](DataFolder& f) { f.sprites["sprites"][1]["frames"] = 3; }, "sprites/spr_hero.png", "needs 3 frame(s) of 8x12"},
        {"frame too tall", [](DataFolder& f) { f.sprites["sprites"][1]["height"] = 13; }, "sprites/spr_hero.png", "is 16x12"},
        {"bbox outside the frame", [](DataFolder& f) { f.sprites["sprites"][1]["bbox"] = {0, 0, 8, 11}; }, "sprites/sprites.json", "bbox[2]"},
        {"image missing", [](DataFolder& f) { f.sprites["sprites"][0]["image"] = "nope.png"; }, "sprites/nope.png", "file not found"},
        {"image not a PNG", [](DataFolder& f) { f.sprites["sprites"][0]["image"] = "sprites.json"; }, "sprites/sprites.json", "not a readable image"},
        {"image outside the folder", [](DataFolder& f) { f.sprites["sprites"][0]["image"] = "../objects.json"; }, "sprites/sprites.json", "inside its folder"},
        {"absolute image path", [](DataFolder& f) { f.sprites["sprites"][0]["image"] = "/etc/passwd"; }, "sprites/sprites.json", "relative"},
        {"sprite number reused", [](DataFolder& f) { f.sprites["sprites"][1]["number"] = 0; }, "sprites/sprites.json", "number 0 is already used by \"spr_wall\""},
        {"sprites.json missing", [](DataFolder& f) { f.sprites = nullptr; }, "sprites/sprites.json", "file not found"},
        {"sound missing", [](DataFolder& f) { f.sounds["sounds"][0]["file"] = "gone.wav"; }, "sounds/gone.wav", "file not found"},
        {"sound not audio", [](DataFolder& f) { f.hit_wav = {'R', 'I', 'F', 'F'}; }, "sounds/snd_hit.wav", "neither"},
        {"sound name reused", [](DataFolder& f) { f.sounds["sounds"][1]["name"] = "snd_hit"; }, "sounds/sounds.json", "\"snd_hit\" is already used"},
        {"room map missing", [](DataFolder& f) { f.rooms["rooms"][1]["file"] = "r_gone.json"; }, "rooms/r_gone.json", "file not found"},
        {"room table empty", [](DataFolder& f) { f.rooms["rooms"] = json::array(); }, "rooms/rooms.json", "room table is empty"},
        {"room number reused", [](DataFolder& f) { f.rooms["rooms"][1]["number"] = 1; }, "rooms/rooms.json", "number 1 is already used by \"r_first\""},
        {"room map not JSON", [](DataFolder& f) { f.other = "[ 1, "; }, "rooms/maps/r_other.json", "not valid JSON"},
        {"unknown object placed", [&](DataFolder& f) { inst(f, 1)["type"] = "o_heor"; }, "rooms/r_first.json", "object 2 (o_heor): \"o_heor\" is not in objects.json"},
        {"no object name", [&](DataFolder& f) { inst(f, 1).erase("type"); }, "rooms/r_first.json", "has no object name"},
        {"rectangle without sprite", [&](DataFolder& f) { inst(f, 3)["width"] = 16; }, "rooms/r_first.json", "\"o_view\" has none"},
        {"ellipse", [&](DataFolder& f) { inst(f, 1)["ellipse"] = true; }, "rooms/r_first.json", "(found ellipse)"},
        {"rotated", [&](DataFolder& f) { inst(f, 0)["rotation"] = 90; }, "rooms/r_first.json", "rotated"},
        {"unknown object property", [&](DataFolder& f) {
             // Added after the three valid properties: an unknown name has to be refused, since
             // ignoring it would hide a spelling mistake.
             inst(f, 1)["properties"].push_back({{"name", "xsacle"}, {"type", "int"}, {"value", 1}}); },
         "rooms/r_first.json", "unknown property \"xsacle\""},
        {"scale not a number", [&](DataFolder& f) { inst(f, 1)["properties"][0]["value"] = "-1"; }, "rooms/r_first.json", "property \"xscale\": expected a number"},
        {"tiles without tileset", [](DataFolder& f) { f.first["layers"][1]["layers"][0].erase("properties"); }, "rooms/r_first.json", "no \"tileset\" property"},
        {"tile beyond the tileset", [](DataFolder& f) { f.first["layers"][1]["layers"][0]["data"][1] = 104; }, "rooms/r_first.json", "tile 4 is beyond the 3 frames"},
        {"tile data size", [](DataFolder& f) { f.first["layers"][1]["layers"][0]["width"] = 4; }, "rooms/r_first.json", "holds 6 tiles, not 4 x 2"},
        {"tile data compressed", [](DataFolder& f) { f.first["layers"][1]["layers"][0]["data"] = "eJxjYGBgAAAABAAB"; }, "rooms/r_first.json", "CSV"},
        {"unknown tileset sprite", [](DataFolder& f) { f.first["layers"][1]["layers"][0]["properties"][0]["value"] = "spr_tilez"; }, "rooms/r_first.json", "sprite \"spr_tilez\""},
        {"image layer not a sprite", [](DataFolder& f) { f.first["layers"][0]["image"] = "../art/sky.png"; }, "rooms/r_first.json", "is no sprite"},
        {"second object layer", [](DataFolder& f) { f.first["layers"][4] = {{"type", "objectgroup"}, {"name", "notes"}, {"objects", json::array()}}; }, "rooms/r_first.json", "layer \"notes\": objects belong in the one object layer"},
        {"infinite map", [](DataFolder& f) { f.first["infinite"] = true; }, "rooms/r_first.json", "infinite"},
        {"isometric map", [](DataFolder& f) { f.first["orientation"] = "isometric"; }, "rooms/r_first.json", "orthogonal"},
        {"unknown map property", [](DataFolder& f) { f.first["properties"][0]["name"] = "sped"; }, "rooms/r_first.json", "unknown property \"sped\""},
        {"bad colour", [](DataFolder& f) { f.first["backgroundcolor"] = "#12345"; }, "rooms/r_first.json", "a colour"},
        {"layers not an array", [](DataFolder& f) { f.other["layers"] = 5; }, "rooms/maps/r_other.json", "map.layers: expected an array"},
        {"tile size missing", [](DataFolder& f) { f.other.erase("tilewidth"); }, "rooms/maps/r_other.json", "field \"tilewidth\" is missing"},
        // What a file may ask for.
        {"strip wider than the game draws", [](DataFolder& f) { f.sprites["sprites"][1]["frames"] = 4096; },
         "sprites/sprites.json", "sprites[1] \"spr_hero\": its strip of 4096 frame(s) of 8x12 is 32768x12 pixels, larger than the game draws"},
        {"frame of too many pixels", [](DataFolder& f) { f.sprites["sprites"][0]["width"] = 4096, f.sprites["sprites"][0]["height"] = 4096; },
         "sprites/sprites.json", "larger than the game draws"},
        {"width a deep value", [](DataFolder& f) { f.sprites["sprites"][0]["width"] = nested(20); },
         "sprites/sprites.json", "sprites[0].width: expected an integer, found an array"},
        {"nested past the limit", [](DataFolder& f) { f.sprites["sprites"][0]["width"] = nested(40); },
         "sprites/sprites.json", "nests arrays and objects deeper than 32 levels"},
        {"room too wide", [](DataFolder& f) { f.other["width"] = 5000; }, "rooms/maps/r_other.json", "map.width: expected an integer from 1 to 4096"},
        {"room too tall", [](DataFolder& f) { f.other["tileheight"] = 4096, f.other["height"] = 17; }, "rooms/maps/r_other.json", "map.height: expected an integer from 1 to 16"},
        {"tile layer too wide", [](DataFolder& f) { f.first["layers"][1]["layers"][0]["width"] = 4097; }, "rooms/r_first.json", "expected an integer from 1 to 4096"},
        {"layer offset 1e300", [](DataFolder& f) { f.first["layers"][0]["offsetx"] = 1e300; },
         "rooms/r_first.json", "layer \"sky\".offsetx: expected a number from -1000000 to 1000000, found 1e+300"},
        {"offsets adding up", [](DataFolder& f) { f.other["layers"] = {groups(3, 900000)}; }, "rooms/maps/r_other.json", "add up to more than 1000000 pixels"},
        {"layer parallax 1e300", [](DataFolder& f) { f.first["layers"][0]["parallaxx"] = 1e300; },
         "rooms/r_first.json", "layer \"sky\".parallaxx: expected a number from -100 to 100, found 1e+300"},
        {"layer parallax a text", [](DataFolder& f) { f.first["layers"][0]["parallaxy"] = "slow"; },
         "rooms/r_first.json", "layer \"sky\".parallaxy: expected a number, found \"slow\""},
        {"parallax multiplying up", [](DataFolder& f) {
             // groups(2, 0) returns g1 with g0 inside. A factor of 20 is allowed by itself, but
             // the two multiply to 400, which passes 100 at the inner group, so g0 is the one
             // named.
             json g = groups(2, 0);
             g["parallaxx"] = 20, g["layers"][0]["parallaxx"] = 20;
             f.other["layers"] = {g}; },
         "rooms/maps/r_other.json", "layer \"g0\": its parallax factors and its groups' multiply to more than 100"},
        {"groups nested deep", [](DataFolder& f) { f.other["layers"] = {groups(9, 0)}; }, "rooms/maps/r_other.json", "layer \"g0\": groups of layers nest deeper than 8 levels"},
        {"room nested past the limit", [](DataFolder& f) { f.other["layers"] = nested(40, json::array()); }, "rooms/maps/r_other.json", "nests arrays and objects deeper than 32 levels"},
        {"nested past the limit, where", [](DataFolder& f) { f.other = "{\n  \"layers\": " + nested(40, json::array()).dump() + "}"; },
         "rooms/maps/r_other.json", "line 2, column 44: nests arrays and objects deeper than 32 levels"},
        {"more values than a file may hold", [](DataFolder& f) { f.other = empty_arrays(600000); },
         "rooms/maps/r_other.json", ": holds more than 524288 values"},
        // Fields given twice: the entry and the field named, the place given.
        {"manifest field twice", [&](DataFolder& f) { f.objects = edited(f.objects, "\"visible\":false", "\"visible\":false,\"visible\":true"); },
         "objects.json", ": objects[1] \"o_wall\": field \"visible\" is given twice"},
        {"manifest's own field twice", [](DataFolder& f) { f.sounds = "{ \"sounds\": [],\n \"sounds\": [] }"; },
         "sounds/sounds.json", "line 2, column 9: the file: field \"sounds\" is given twice"},
        {"map field twice", [](DataFolder& f) { f.other = edited(f.other, "\"width\":50", "\"width\":50,\"width\":5"); },
         "rooms/maps/r_other.json", ": map: field \"width\" is given twice"},
        {"instance field twice", [](DataFolder& f) { f.first = edited(f.first, "\"x\":0,", "\"x\":0,\"x\":1,"); },
         "rooms/r_first.json", ": map.layers[2] \"instances\".objects[0]: field \"x\" is given twice"},
        {"property twice", [&](DataFolder& f) { inst(f, 1)["properties"].push_back({{"name", "init"}, {"type", "int"}, {"value", 2}}); },
         "rooms/r_first.json", "properties[3]: property \"init\" is given twice"},
        // What the JSON library alone would report in its own words.
        {"number past a double", [](DataFolder& f) { f.objects = edited(f.objects, "\"depth\":5", "\"depth\":1e400"); },
         "objects.json", "not valid JSON: number overflow parsing '1e400'"},
        {"syntax fault, where", [](DataFolder& f) { f.rooms = "{ \"rooms\":\n  [ 1, ] }"; },
         "rooms/rooms.json", "line 2, column 8: not valid JSON: syntax error while parsing value"},
        {"field spelt with a line break", [&](DataFolder& f) { obj(f, 3)["vis\nible"] = true; },
         "objects.json", "unknown field \"vis\\nible\""},
        {"name with a broken byte", [](DataFolder& f) { f.objects = edited(f.objects, "\"o_hero\"", "\"o_\xff\x01hero\""); },
         "objects.json", "invalid string: ill-formed UTF-8 byte; last read: '\"o_\\xFF'"},
        {"name with a control character", [&](DataFolder& f) { obj(f, 3)["parent"] = "o_\x1b[2Jpausable"; },
         "objects.json", "parent \"o_\\x1B[2Jpausable\" is not an object"},
        {"instance far away", [&](DataFolder& f) { inst(f, 0)["x"] = -1e300; }, "rooms/r_first.json", "object 1 (o_wall).x: expected a number from"},
        {"instance scaled hugely", [&](DataFolder& f) { inst(f, 1)["properties"][0]["value"] = 1e300; }, "rooms/r_first.json", "property \"xscale\": expected a number from -1000 to 1000"},
        {"rectangle scaled hugely", [&](DataFolder& f) { inst(f, 0)["width"] = 1e6; }, "rooms/r_first.json", "is scaled more than 1000 times its sprite"},
        {"number a long text cut inside a character", [&](DataFolder& f) {
             // The leading single byte puts every two-byte character at an odd offset, so a cut
             // after any even number of bytes falls inside one. Such a half character left in the
             // message would make the check for a clean line below fail.
             std::string text = "a";
             for (int i = 0; i < 30; ++i) text += "\xc3\xa9";
             obj(f, 3)["number"] = text; },
         "objects.json", "objects[3].number: expected an integer, found \"a\xc3\xa9"},
        {"object depth 1e300", [&](DataFolder& f) { obj(f, 3)["depth"] = 1e300; }, "objects.json", "objects[3].depth: expected a number from"},
        {"map file too large", [](DataFolder& f) { f.other = std::string(17 << 20, ' '); }, "rooms/maps/r_other.json", "more than the 16 MiB"},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (bool decode : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (decode ? "" : ", headers only"));
            // spoil changes the fixture itself, so copies are taken first and assigned back at the
            // end of the turn; otherwise the faults would pile up and a later case could report an
            // earlier one. A failed ASSERT needs no restoring, because it leaves the whole test.
            const json saved[] = {sprites, sounds, objects, rooms, first, other};
            const std::vector<uint8_t> saved_wav = hit_wav;
            c.spoil(*this);
            Assets a;
            auto err = load(a, LoadOptions{decode, decode});
            ASSERT_TRUE(err) << "loaded although spoilt";
            EXPECT_EQ(err->file, c.file) << err->what();
            EXPECT_NE(err->message.find(c.message), std::string::npos) << err->what();
            EXPECT_EQ(err->what(), err->file + ": " + err->message);
            // message_line leaves a finished line as it is, so equality shows that the message
            // needs no more escaping or shortening.
            EXPECT_EQ(message_line(err->message), err->message)
                << "not one line of UTF-8 with control characters escaped";
            // The JSON library puts this tag into its own exception texts; it must not reach the
            // message.
            EXPECT_EQ(err->message.find("json.exception"), std::string::npos) << err->message;
            sprites = saved[0], sounds = saved[1], objects = saved[2], rooms = saved[3], first = saved[4],
            other = saved[5];
            hit_wav = saved_wav;
        }
    }
}

TEST(LoadMessages, AreOneLineOfValidUtf8) {
    const struct {
        // The text with a nul inside is given its length, or it would end at that byte. In the
        // last case 395 letters and two escapes of four bytes would make 403, over the limit of
        // 400. Keeping the first escape would reach 399 and leave no room for the three dots, so
        // the cut comes before it.
        std::string text, line;
    } cases[] = {
        {"plain \"text\" and caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae",
         "plain \"text\" and caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {std::string("nul\0, escape \x1b[31m, delete \x7f", 28), "nul\\x00, escape \\x1B[31m, delete \\x7F"},
        {"bad \xff, cut \xc3", "bad \\xFF, cut \\xC3"},
        {"cut in the middle \xe2\x82!", "cut in the middle \\xE2\\x82!"},
        {"overlong \xc0\xaf, surrogate \xed\xa0\x80, past U+10FFFF \xf4\x90\x80\x80",
         "overlong \\xC0\\xAF, surrogate \\xED\\xA0\\x80, past U+10FFFF \\xF4\\x90\\x80\\x80"},
        {"next line \xc2\x85, line separator \xe2\x80\xa8", "next line \\u0085, line separator \\u2028"},
        {std::string(1000, 'x'), std::string(397, 'x') + "..."},
        {std::string(400, 'x'), std::string(400, 'x')},
        {std::string(395, 'x') + "\x01\x01", std::string(395, 'x') + "..."},  // cut before an escape, not inside
    };
    for (const auto& c : cases) {
        // Guards the table itself: an expected line longer than 400 bytes would be a mistake in
        // the case.
        EXPECT_LE(c.line.size(), 400u);
        EXPECT_EQ(message_line(c.text), c.line);
        EXPECT_EQ(message_line(c.line), c.line) << "a line already clean stays as it is";
    }
}

// The values a file may hold are counted, wherever they stand: a map's field the loader
// ignores holds as many as a tile layer may.
TEST_F(DataFolder, AFileLoadsUpToItsCountOfValues) {
    // The counts lie on either side of 524288, far enough away that the few other values in the
    // map make no difference.
    for (size_t count : {size_t(500000), size_t(530000)}) {
        SCOPED_TRACE(count);
        // Starts from an empty array each time, or the second count would be added to the first.
        other["ignored"] = json::array();
        for (size_t i = 0; i < count; ++i) other["ignored"].push_back(0);
        Assets a;
        auto err = load(a, LoadOptions{false, false});
        if (count < 524288) {
            EXPECT_FALSE(err) << err->what();
        } else {
            ASSERT_TRUE(err);
            EXPECT_EQ(err->file, "rooms/maps/r_other.json");
            // Keys are written in sorted order, so the long array begins near the start of the
            // single line, and each "0," takes two columns. The value past the limit thus stands a
            // little after column 2 × 524288 = 1048576, which is why these leading digits are
            // enough to check.
            EXPECT_EQ(err->message.rfind("line 1, column 10485", 0), 0u)
                << err->message;  // at the value past the count
            EXPECT_TRUE(
                err->message.ends_with(": holds more than 524288 values (each number, text, array and object counts)"))
                << err->message;
        }
    }
}

TEST_F(DataFolder, AFailedLoadLeavesTheAssetsAsTheyWere) {
    Assets a;
    ASSERT_FALSE(load(a));
    objects["objects"][1]["parent"] = "o_nothing";
    // The failing load is given the object that the good load filled. What is checked afterwards
    // comes from the first load, so the second may neither clear the tables nor leave a part of
    // its own results in them.
    ASSERT_TRUE(load(a));
    EXPECT_EQ(a.object(67)->parent, 127);
    EXPECT_EQ(a.room(1)->instances.size(), 4u);
}

// Cut short anywhere, no file may crash the loader; each must be reported.
TEST_F(DataFolder, TruncatedFilesAreReportedNotFatal) {
    write();
    // The folder has to load while it is whole, or a later error might have nothing to do with the
    // cut. The temporary Assets lives until the end of this statement.
    ASSERT_FALSE(load_assets(root(), *std::make_unique<Assets>()));
    for (const char* rel : {"objects.json", "sprites/sprites.json", "sprites/spr_hero.png", "sounds/sounds.json",
                            "sounds/snd_hit.wav", "sounds/bgm_tone.ogg", "rooms/rooms.json", "rooms/r_first.json"}) {
        std::ifstream in(at(rel), std::ios::binary);
        std::vector<uint8_t> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        ASSERT_FALSE(whole.empty()) << rel;
        // For the 62 bytes of snd_hit.wav the cuts keep 0, 1, 20, 31 and 61 bytes: nothing, less
        // than a tag, up to the body of the fmt chunk, inside that body, and all but half of the
        // last sample.
        for (size_t keep : {size_t(0), size_t(1), whole.size() / 3, whole.size() / 2, whole.size() - 1}) {
            SCOPED_TRACE(std::string(rel) + " cut to " + std::to_string(keep) + " bytes");
            write_file(at(rel), whole.data(), keep);
            Assets a;
            auto err = load_assets(root(), a);
            // Decoders may accept a binary file cut past what they need; JSON never is.
            if (std::string(rel).ends_with(".json")) {
                // Each JSON file holds one object and ends in its closing brace, so losing even
                // one byte makes it invalid.
                EXPECT_TRUE(err);
            }
            if (err) {
                // The other files are whole, so an error that names one of them would send the
                // reader to the wrong place.
                EXPECT_EQ(err->file, rel) << err->what();
            }
        }
        // Puts the whole file back before the next one is cut, so that one file at a time is
        // short.
        write_file(at(rel), whole);
    }
}

TEST(SoundDecode, ResamplesLinearly) {
    // 3 mono frames at 11025 Hz become 12 stereo frames at 44100.
    std::vector<float> out = to_stereo_44100({0.0f, 1.0f, -1.0f}, 1, 11025);
    ASSERT_EQ(out.size(), 24u);
    // Output frame i stands at input position i / 4. Frame 5 is at 1.25, between 1 and -1: 1 +
    // 0.25 × (-2) = 0.5. From frame 8 on there is no next input frame, so the last value, -1, is
    // held.
    const float left[] = {0, 0.25f, 0.5f, 0.75f, 1, 0.5f, 0, -0.5f, -1, -1, -1, -1};
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], left[i]) << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], left[i]) << i;
    }
    // An empty clip has no last frame to hold, so it must come out empty.
    EXPECT_TRUE(to_stereo_44100({}, 2, 22050).empty());
}

TEST(ImageDecode, RefusesWhatIsBrokenOrTooLarge) {
    std::vector<uint8_t> good =
        test::png(3, 2, [](int x, int y) { return uint32_t(x) << 24 | uint32_t(y) << 16 | 0x7f; });
    std::vector<uint8_t> cut = good;
    // Takes away the 12-byte end chunk, the 4-byte checksum before it and the last 4 bytes of the
    // image data, and leaves the header whole.
    cut.resize(cut.size() - 20);
    std::vector<uint8_t> bad_crc = good;
    bad_crc[bad_crc.size() - 20] ^= 0xff;  // inside the image data
    std::ifstream in(TENEBRIX_SOURCE_DIR "/tests/fixtures/broken/png_memcpy_null.png", std::ios::binary);
    std::vector<uint8_t> null_rows((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty, so this tells a missing fixture apart from a
    // fault in the decoder.
    ASSERT_FALSE(null_rows.empty());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;  // also when probing, unless decoding finds it
        // False where the damage lies in the pixel data: probing does not read that far, and the
        // test then requires it to succeed.
        bool probe_finds;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"empty", {}, "is not a readable image: ", true},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a'}, "is not a readable image: ", true},
        {"rows missing", null_rows, "is not a readable image: IHDR: CRC error", true},
        {"cut short", cut, "cannot be decoded: ", false},
        {"data spoilt", bad_crc, "cannot be decoded: ", false},
        {"too wide", test::png(16385, 1, [](int, int) { return 0u; }), "is 16385x1 pixels, larger than the game draws", true},
        {"too many pixels", test::png(2048, 2049, [](int, int) { return 0u; }), "is 2048x2049 pixels, larger", true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool probe : {false, true}) {
            DecodedImage img;
            auto err = decode_png(c.bytes, img, probe);
            if (probe && !c.probe_finds) {
                EXPECT_FALSE(err);
                continue;
            }
            ASSERT_TRUE(err) << (probe ? "probing" : "decoding");
            EXPECT_NE(err->find(c.message), std::string::npos) << *err;
            EXPECT_FALSE(err->ends_with(": ")) << "a reason in words";
            // A refused image must leave no half-decoded pixels behind for a caller to use.
            EXPECT_TRUE(img.rgba.empty());
        }
    }
    DecodedImage img;
    ASSERT_FALSE(decode_png(good, img));
    EXPECT_EQ(std::make_tuple(img.width, img.height, img.rgba.size()), std::make_tuple(3, 2, size_t(24)));
    // Bytes 20 to 23 are the last pixel, x = 2 and y = 1, so red is 2 and green is 1. Swapped
    // axes, a flipped image or another channel order would change them.
    EXPECT_EQ(std::vector<uint8_t>(img.rgba.begin() + 20, img.rgba.end()), (std::vector<uint8_t>{2, 1, 0, 0x7f}));
}

// The broken files found in the field, each put in a copy of the game's data:
// start-up stops with one line naming the file and the fault, and exits as the
// driver does on bad data, in the release and the sanitizer build alike.
struct BrokenFile {
    // Becomes part of the generated test's name, so it has to be unique and made of letters,
    // digits and underscores.
    const char* name;
    const char* placed_as;  // in the data folder
    // Called when the test runs, so no fixture is read and no file is built while the table is set
    // up at program start.
    std::function<std::vector<uint8_t>()> bytes;
    const char* message;
};

// A file that cannot be opened gives an empty vector and no error, so a misspelt name shows up
// later, as an unexpected message from the program.
std::vector<uint8_t> fixture(const char* name) {
    std::ifstream in(std::string(TENEBRIX_SOURCE_DIR "/tests/fixtures/broken/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts from the game's real room, so that spoil makes the one difference in content; layout and
// key order may change in the dump. Parsing throws if the room is missing or not valid JSON, which
// fails the test before the program is started.
std::vector<uint8_t> sandbox_with(const std::function<void(json&)>& spoil) {
    std::ifstream in(TENEBRIX_SOURCE_DIR "/data/rooms/r_sandbox.json");
    json room = json::parse(in);
    spoil(room);
    std::string text = room.dump();
    return {text.begin(), text.end()};
}

// clang-format off
const BrokenFile kBrokenFiles[] = {
    {"ogg_alloc_too_big", "sounds/bgm_title.ogg", [] { return fixture("ogg_alloc_too_big.ogg"); }, "is not valid Ogg Vorbis"},
    {"ogg_leak", "sounds/bgm_title.ogg", [] { return fixture("ogg_leak.ogg"); }, "is not valid Ogg Vorbis"},
    {"ogg_float_cast", "sounds/bgm_title.ogg", [] { return fixture("ogg_float_cast.ogg"); }, "is not valid Ogg Vorbis"},
    {"ogg_oom", "sounds/bgm_title.ogg", [] { return fixture("ogg_oom.ogg"); }, "is not valid Ogg Vorbis"},
    {"ogg_chain_leak", "sounds/bgm_title.ogg", [] { return fixture("ogg_chain_leak.ogg"); }, "is not valid Ogg Vorbis"},
    {"png_memcpy_null", "sprites/spr_mask_hopper_jump.png", [] { return fixture("png_memcpy_null.png"); },
     "is not a readable image: IHDR: CRC error"},
    {"r_sandbox_nest20000", "rooms/r_sandbox.json", [] { return fixture("r_sandbox_nest20000.json"); },
     "nests arrays and objects deeper than 32 levels"},
    {"sprites_width_deep100k", "sprites/sprites.json", [] { return fixture("sprites_width_deep100k.json"); },
     "nests arrays and objects deeper than 32 levels"},
    {"wav_at_100_hz", "sounds/snd_jump.wav", [] { return wav({1, 16, 1, 100}, {0.5}); }, "sample rate of 100 Hz"},
    {"ogg_at_1_hz", "sounds/bgm_title.ogg", [] { return tone_ogg_at(1); }, "sample rate of 1 Hz"},
    {"wav_three_channels", "sounds/snd_jump.wav", [] { return wav({1, 16, 3, 44100}, {0, 0, 0}); }, "has 3 channels"},
    {"image_too_large", "sprites/spr_mask_hopper_jump.png", [] { return test::png(16400, 1, [](int, int) { return 0u; }); },
     "larger than the game draws"},
    {"layer_offset_1e300", "rooms/r_sandbox.json", [] { return sandbox_with([](json& r) { r["layers"][0]["offsetx"] = 1e300; }); },
     "expected a number from -1000000 to 1000000"},
    {"room_too_wide", "rooms/r_sandbox.json", [] { return sandbox_with([](json& r) { r["width"] = 100000; }); },
     "map.width: expected an integer from 1 to 4096"},
    {"layers_nested_deep", "rooms/r_sandbox.json", [] { return sandbox_with([](json& r) { r["layers"].push_back(groups(9, 0)); }); },
     "groups of layers nest deeper than 8 levels"},
};
// clang-format on

class BrokenDataFile : public ::testing::TestWithParam<BrokenFile> {};

// Runs the built program instead of calling the loader, so the exit status and the printed text
// are checked along with the fault.
TEST_P(BrokenDataFile, StopsStartUpWithOneMessage) {
    const BrokenFile& c = GetParam();
    const TempDir scratch("tenebrix-broken-file");
    // The game's data as links, but for the one file.
    const std::filesystem::path data = scratch.path() / "data";
    const std::filesystem::path real = TENEBRIX_SOURCE_DIR "/data";
    std::filesystem::create_directory(data);
    // The walk reaches a directory before the entries inside it, so the folder exists by the time
    // a link is placed in it.
    for (const auto& e : std::filesystem::recursive_directory_iterator(real)) {
        const std::filesystem::path to = data / e.path().lexically_relative(real);
        if (e.is_directory()) std::filesystem::create_directory(to);
        else std::filesystem::create_symlink(e.path(), to);
    }
    // The link must go before the broken bytes are written. Writing through it would overwrite the
    // real file in the source tree; remove deletes the link and leaves its target alone.
    std::filesystem::remove(data / c.placed_as);
    write_file(data / c.placed_as, c.bytes());

    // The run should end while loading. The three steps keep it short if the broken file is
    // accepted after all.
    test::Ran r = test::run_program("tenebrix-replay",
                                    "--steps 3 --config-dir " + scratch.str() + " --data-dir " + data.string());
    EXPECT_TRUE(test::exited_with(r, 2)) << r.status << ": " << r.out;
    // Named in its folder, so the message says where it looked.
    EXPECT_TRUE(r.out.starts_with("tenebrix-replay: " + (data / c.placed_as).string() + ": ")) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line and nothing after it:\n" << r.out;
}

// Takes the test names from the table instead of the default numbers, so a failure says which
// broken file it came from.
INSTANTIATE_TEST_SUITE_P(FromTheField, BrokenDataFile, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tb
