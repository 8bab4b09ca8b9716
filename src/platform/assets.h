// The game's data as the runner holds it once loaded: sprites, sounds, object
// definitions and rooms. The loader (assets_load.cpp) fills these from data/.
#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound_decode.h"

namespace tb {

// One frame's pixels, RGBA8888 in memory order (r, g, b, a bytes).
struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

struct SpriteAsset {
    int number = -1;
    std::string name;
    int width = 0, height = 0;  // size of one frame
    int xorigin = 0, yorigin = 0;
    // Collision box in frame pixels, inclusive edges.
    int bbox_left = 0, bbox_top = 0, bbox_right = 0, bbox_bottom = 0;
    int frame_count = 0;        // frames in the strip, also when the images were not decoded
    std::vector<Image> frames;  // empty when loaded without decoding images
};

struct SoundAsset {
    int number = -1;
    std::string name;
    bool music = false;
    int rate = 44100;            // samples per second per channel
    int channels = 2;            // the loader always delivers stereo
    std::vector<float> samples;  // interleaved, -1..1; empty for streamed music
    // Music in Ogg Vorbis is kept as its file and decoded as it plays (at 44100 Hz, stereo).
    std::shared_ptr<const StreamedSound> stream;
    uint64_t frames() const { return stream ? stream->frames : samples.size() / size_t(std::max(channels, 1)); }
    double length_seconds() const { return rate > 0 ? double(frames()) / rate : 0.0; }
};

// An object's definition: number, name, parent and the defaults an instance starts with.
struct ObjectDef {
    int number = -1;
    std::string name;
    int parent = -1;  // -1: no parent
    int sprite = -1;  // sprite_index, -1 none
    int mask = -1;    // mask_index, -1: use the sprite
    double depth = 0;
    bool visible = true;
    bool persistent = false;
};

// One instance placed in a room.
struct PlacedInstance {
    std::string object;  // object name
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    double angle = 0;
    // Creation code, run right after the instance's Create: these in this order.
    std::optional<double> image_speed;  // sets image_speed
    std::optional<double> init;         // calls the object's init with this value
};

struct RoomLayer {
    enum class Kind { tiles, image, background };
    std::string name;
    Kind kind = Kind::tiles;
    int depth = 0;
    double x = 0, y = 0;  // layer offset (layer_x / layer_y)
    // How far it moves with the camera (Tiled's parallax factor): drawn at its offset
    // plus the camera's position times 1 - parallax; 1 is fixed to the room.
    double parallax_x = 1, parallax_y = 1;
    // Tile layers: grid of tile ids into the room's tileset (0 empty).
    int columns = 0, rows = 0, tile_w = 16, tile_h = 16;
    std::vector<int> tiles;
    int tileset_sprite = -1;  // sprite whose frames are the tiles
    // Image and background layers.
    int sprite = -1;
    uint32_t colour = 0;  // blue-green-red background colour
    bool hrepeat = false, vrepeat = false;
};

struct RoomAsset {
    int number = -1;
    std::string name;
    int width = 400, height = 240;
    int speed = 60;
    uint32_t background = 0;                // blue-green-red clear colour
    std::vector<PlacedInstance> instances;  // creation order
    std::vector<RoomLayer> layers;
};

struct Assets {
    std::vector<SpriteAsset> sprites;  // indexed by number (gaps are empty entries)
    std::vector<SoundAsset> sounds;    // indexed by number
    std::vector<ObjectDef> objects;    // indexed by number
    std::vector<RoomAsset> rooms;      // indexed by number
    std::map<std::string, int> sprite_numbers, sound_numbers, object_numbers, room_numbers;
    int first_room = -1;  // the room the game starts in: the room table's first entry

    const SpriteAsset* sprite(int n) const {
        return n >= 0 && n < int(sprites.size()) && sprites[n].number == n ? &sprites[n] : nullptr;
    }
    const SoundAsset* sound(int n) const {
        return n >= 0 && n < int(sounds.size()) && sounds[n].number == n ? &sounds[n] : nullptr;
    }
    const RoomAsset* room(int n) const {
        return n >= 0 && n < int(rooms.size()) && rooms[n].number == n ? &rooms[n] : nullptr;
    }
    const ObjectDef* object(int n) const {
        return n >= 0 && n < int(objects.size()) && objects[n].number == n ? &objects[n] : nullptr;
    }
    // True when object n is `ancestor` or descends from it. The loader rejects parent cycles.
    bool object_is(int n, int ancestor) const {
        for (const ObjectDef* o = object(n); o; o = object(o->parent))
            if (o->number == ancestor) return true;
        return false;
    }
    // Number of the named asset, -1 when there is none.
    static int number_of(const std::map<std::string, int>& names, const std::string& name) {
        auto it = names.find(name);
        return it == names.end() ? -1 : it->second;
    }
};

}  // namespace tb
