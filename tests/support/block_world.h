// A small world of walls and platforms made of 16 x 16 blocks placed by their
// top-left pixel, for the fixtures of code that stands and walks on them (the
// core functions, the enemies), and a hero as that code sees one.
#pragma once
#include <stdexcept>
#include "../platform/world_fixture.h"
#include "core/actor.h"

namespace tb::test {

// A hero as the targeting and the enemies see it: its player number and its position.
struct TargetHero : Actor {
    static constexpr const char* object_name = "o_player";
};

struct BlockWorld : Fixture {
    // The objects wall() and plat() make; the fixture adds them with its other objects.
    BlockWorld(int wall_object, int plat_object) : wall_object_(wall_object), plat_object_(plat_object) {}
    // Clean-ups must still see their world's runtime while the world goes.
    ~BlockWorld() { world.reset(); }

    World& w() { return *world; }

    // A wall or platform covering columns x .. x + width - 1 and rows y .. y + height - 1,
    // its box (its mask's or its sprite's, from its top-left pixel) scaled to the size.
    Instance* block(int object, double x, double y, double width = 16, double height = 16) {
        const ObjectInfo& o = *objects.info(object);
        const SpriteAsset& box = assets.sprites.at(o.mask >= 0 ? o.mask : o.sprite);
        Instance* b = world->create(object, x, y);
        b->image_xscale = width / box.width;
        b->image_yscale = height / box.height;
        return b;
    }
    Instance* wall(double x, double y, double width = 16, double height = 16) {
        return block(wall_object_, x, y, width, height);
    }
    Instance* plat(double x, double y, double width = 16, double height = 16) {
        return block(plat_object_, x, y, width, height);
    }

    template <class T>
    T& make(int object, double x, double y) {
        auto* t = dynamic_cast<T*>(world->create(object, x, y));
        if (!t) throw std::runtime_error("fixture object of the wrong class");
        return *t;
    }
    int count(int object) { return world->count(object); }

private:
    int wall_object_, plat_object_;
};

}  // namespace tb::test
