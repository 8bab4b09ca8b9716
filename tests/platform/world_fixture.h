// A tiny world for runner tests: a few objects, sprites and rooms made in code.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>
#include "platform/assets.h"
#include "platform/object_table.h"
#include "platform/runtime.h"
#include "platform/world.h"

namespace tb::test {

// Records events as "name:event" lines.
inline std::vector<std::string>& event_log() {
    // One log for the whole test program; start() empties it, so lines from earlier tests do not
    // reach the next.
    static std::vector<std::string> log;
    return log;
}

// The box edges are inclusive pixels: a width of 10 gives 0 to 9. Each frame is filled with 255,
// opaque white, so no pixel is transparent.
inline SpriteAsset box_sprite(int number, const std::string& name, int w, int h, int xo, int yo, int frames = 1) {
    SpriteAsset s;
    s.number = number;
    s.name = name;
    s.width = w;
    s.height = h;
    s.xorigin = xo;
    s.yorigin = yo;
    s.bbox_left = 0;
    s.bbox_top = 0;
    s.bbox_right = w - 1;
    s.bbox_bottom = h - 1;
    s.frames.resize(frames);
    for (auto& f : s.frames) {
        f.w = w;
        f.h = h;
        f.rgba.assign(size_t(w) * h * 4, 255);
    }
    return s;
}

template <class T>
void put(std::vector<T>& v, T item) {
    // Stores the item at the index equal to its number, which must not be negative, and replaces
    // what stood there. Putting number 5 into a vector of 2 resizes it to 6 and leaves 2 to 4
    // default-made.
    int n = item.number;
    if (n >= int(v.size())) v.resize(n + 1);
    v[n] = std::move(item);
}

// Fill in sprites, objects and rooms first, then call start(). From then on rt points at the
// fixture's own assets, so the fixture must stay where it is; a helper can return one by value
// only before start().
struct Fixture {
    Assets assets;
    ObjectTable objects;
    Runtime rt;
    // The scope outlives the world: clean-up handlers run as the world goes.
    std::unique_ptr<RuntimeScope> scope;
    std::unique_ptr<World> world;

    // Adds an object with an optional class and collision targets.
    template <class T = Instance>
    int object(int number, const std::string& name, int parent = -1, int sprite = -1,
               std::vector<std::string> collisions = {}, bool persistent = false) {
        // Left empty for plain Instance, which marks an object without code of its own.
        InstanceFactory factory;
        if constexpr (!std::is_same_v<T, Instance>) factory = [] { return std::unique_ptr<Instance>(new T()); };
        return add(number, name, parent, sprite, std::move(factory), std::move(collisions), persistent);
    }
    // Adds an object whose code and collision targets are those the game's class
    // registered under its name.
    int registered(int number, const std::string& name, int parent = -1, int sprite = -1, bool persistent = false) {
        const ClassEntry* c = ClassRegistry::global().find(name);
        if (!c) throw std::runtime_error("no class registered for " + name);
        return add(number, name, parent, sprite, c->factory, c->collisions, persistent);
    }
    int add(int number, const std::string& name, int parent, int sprite, InstanceFactory factory,
            std::vector<std::string> collisions, bool persistent) {
        ObjectInfo info;
        info.number = number;
        info.name = name;
        info.parent = parent;
        info.sprite = sprite;
        info.persistent = persistent;
        info.factory = std::move(factory);
        objects.add(std::move(info), std::move(collisions));
        return number;
    }
    void sprite(SpriteAsset s) {
        assets.sprite_numbers[s.name] = s.number;
        put(assets.sprites, std::move(s));
    }
    // The returned reference points into assets.rooms and dangles once adding a higher-numbered
    // room makes the vector reallocate.
    RoomAsset& room(int number, const std::string& name, int w = 400, int h = 240) {
        RoomAsset r;
        r.number = number;
        r.name = name;
        r.width = w;
        r.height = h;
        assets.room_numbers[name] = number;
        put(assets.rooms, std::move(r));
        return assets.rooms[number];
    }
    World& start() {
        std::string err = objects.finish();
        if (!err.empty()) throw std::runtime_error(err);
        world = std::make_unique<World>(objects, &assets);
        rt.assets = &assets;
        rt.world = world.get();
        scope = std::make_unique<RuntimeScope>(rt);
        event_log().clear();
        return *world;
    }
};

}  // namespace tb::test
