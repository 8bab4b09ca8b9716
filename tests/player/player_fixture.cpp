/*
 * Builds a small playable world for tests: a blank room 1600 x 480 put into the real game data,
 * with its own mixer, input and runtime for each PlayerWorld, while the loaded data is shared by
 * all of them. The constructor goes from object table to world, runtime pointers, step hooks, room
 * and controllers, and that order matters because each stage uses the one before. The helpers then
 * place walls, heroes and enemies through the world, and step() advances it and lets go of tapped
 * keys.
 */
#include "player_fixture.h"

#include <stdexcept>
#include "core/animation.h"
#include "platform/assets_load.h"

namespace tb::test {

namespace {

constexpr int fixture_room = 200;

// The game's data, loaded once for every test (sounds by their headers only).
Assets& game_data() {
    // The lambda runs on the first call and its result is kept for the whole process without being
    // deleted, so references to it never go stale. If loading throws, the static stays unset and
    // the next call tries again.
    static Assets* assets = [] {
        auto* a = new Assets();
        LoadOptions opts;
        opts.decode_sounds = false;
        if (auto err = load_assets(std::string(TENEBRIX_SOURCE_DIR) + "/data", *a, opts))
            throw std::runtime_error("game data: " + err->what());
        RoomAsset r;
        r.number = fixture_room;
        r.name = "r_player_fixture";
        r.width = 1600;
        r.height = 480;
        // The room number is used as an index, so number 200 needs at least 201 entries. A longer
        // table is left at its size.
        if (int(a->rooms.size()) <= fixture_room) a->rooms.resize(fixture_room + 1);
        a->rooms[fixture_room] = r;
        a->room_numbers[r.name] = fixture_room;
        return a;
    }();
    return *assets;
}

// T has to supply object_name and parent_name and be default-constructible; the factory makes a
// new T on each call.
template <class T>
ClassEntry fixture_class() {
    return {T::object_name, T::parent_name, [] { return std::unique_ptr<Instance>(new T()); }, {}};
}

// The game's classes, with the fixture's stand-ins in place of the real ones when asked.
ClassRegistry classes(Enemies enemies) {
    ClassRegistry r;
    if (enemies == Enemies::stand_ins) {
        r.add(fixture_class<FixtureEnemy>());
        r.add(fixture_class<FixtureShot>());
        r.add(fixture_class<FixtureAimedShot>());
    }
    for (const ClassEntry& c : ClassRegistry::global().entries())
        if (!r.find(c.name)) r.add(c);
    return r;
}

}  // namespace

PlayerWorld::PlayerWorld(int two, bool picture, Enemies enemies) : enemies_(enemies) {
    Assets& assets = game_data();
    const std::string err = objects.build(assets.objects, classes(enemies));
    if (!err.empty()) throw std::runtime_error(err);
    world = std::make_unique<World>(objects, &assets);
    rt.assets = &assets;
    // The runtime holds plain pointers to this object's members, so the world must exist before
    // its address is taken here.
    rt.world = world.get();
    rt.mixer = &mixer;
    rt.input = &input;
    if (picture) {
        renderer = std::make_unique<Renderer>();
        rt.renderer = renderer.get();
        world->draw_hooks.begin_frame = [this](const World& w) {
            renderer->begin_frame(0);
            renderer->set_view(w.camera.x, w.camera.y, w.camera.w, w.camera.h);
        };
        world->draw_hooks.begin_gui = [this](const World&) { renderer->begin_gui(); };
        world->draw_hooks.end_frame = [this](const World&) { renderer->end_frame(); };
    }
    // Set up before the room starts and anything is created. Members are destroyed in reverse
    // order of declaration, so scope would go before world if the destructor did not reset world
    // itself.
    scope = std::make_unique<RuntimeScope>(rt);
    world->before_step = [this] {
        input.begin_step();
        mixer.begin_step();
        mixer.advance_step();
    };
    world->start(fixture_room);
    // Controllers first, so the step clock has moved when the heroes read it.
    world->create(obj::o_input, 0, 0);
    world->create(obj::o_game, 0, 0);
    // Tests pass a player number straight in as two, so player 1 is tried in two-player mode and
    // player 0 in one-player mode.
    g().two = two;
    g().play = 1;
    g().back_room = fixture_room;
}

// Clean-ups must still see their world's runtime while the world goes.
PlayerWorld::~PlayerWorld() { world.reset(); }

int PlayerWorld::room() const { return fixture_room; }

Instance* PlayerWorld::wall(double x, double y, double width, double height) {
    // Sized against the wall's mask (8 x 8, the unit the hazards' walls are scaled in).
    Instance* b = world->create(obj::o_wall, x, y);
    const SpriteAsset* mask = game_data().sprite(b->mask_index);
    // Turns pixels into a scale: the floor of 1600 x 16 on an 8 x 8 mask gets scales 200 and 2.
    b->image_xscale = width / mask->width;
    b->image_yscale = height / mask->height;
    return b;
}

Instance* PlayerWorld::plat(double x, double y, double width, double height) {
    Instance* b = world->create(obj::o_plat, x, y);
    // The unit is a fixed 16 here, with no mask looked up: a width of 32 gives scale 2.
    b->image_xscale = width / 16;
    b->image_yscale = height / 16;
    return b;
}

o_corvel& PlayerWorld::hero(int n, double x, double y, const std::string& anim, double dir) {
    auto* h = dynamic_cast<o_corvel*>(world->create(n == 0 ? obj::o_corvel : obj::o_corvel2, x, y));
    if (!h) throw std::runtime_error("the hero object is not built by the hero class");
    h->n = n;
    h->image_xscale = dir;
    anim_switch_named(*h, anim);
    return *h;
}

o_corvel* PlayerWorld::find_hero(int n) {
    o_corvel* found = nullptr;
    world->with(obj::o_player, [&](Instance& i) {
        auto* h = dynamic_cast<o_corvel*>(&i);
        if (h && h->n == n) found = h;
    });
    return found;
}

FixtureEnemy& PlayerWorld::enemy(double x, double y, double ap) {
    auto& e = dynamic_cast<FixtureEnemy&>(*world->create(obj::o_enemy, x, y));
    e.sprite_index = spr_mask_hero;  // a body the size of a hero's
    e.ap = ap;
    e.miss = 0;
    return e;
}

FixtureShot& PlayerWorld::shot(double x, double y, double ap, double xd) {
    auto& s = dynamic_cast<FixtureShot&>(*world->create(obj::o_bullet_e, x, y));
    s.sprite_index = spr_mask_hero;
    s.ap = ap;
    s.xd = xd;
    return s;
}

o_enemy00& PlayerWorld::walker(double x, double hp) {
    if (enemies_ != Enemies::real) throw std::runtime_error("walker: the world has the stand-in enemies");
    auto* e = dynamic_cast<o_enemy00*>(world->create(obj::o_enemy00, x, floor_y));
    if (!e) throw std::runtime_error("walker: o_enemy00 is not built by its class");
    e->walk_spd = 0;
    e->ap = 0;
    e->hp = hp;
    return *e;
}

o_stage& PlayerWorld::section() { return dynamic_cast<o_stage&>(*world->create(obj::o_stage, 0, 0)); }

// The bindings lie in one flat array, player after player, so Key must keep its order: with nine
// keys each, player 1's jump is entry 1 * 9 + 5 = 14.
void PlayerWorld::key(int player, Key k, bool down) {
    input.set_key(o_input::dkey[player * o_input::keys_per_player + int(k)], down);
}

void PlayerWorld::tap(int player, Key k) {
    key(player, k, true);
    taps_.emplace_back(player, k);
}

void PlayerWorld::step(int n) {
    for (int i = 0; i < n; ++i) {
        world->step();
        // Released after the first world step, even when n is larger: a tap followed by step(6) is
        // held for one step of the six. A key that key() was holding is let go too if it was also
        // tapped.
        for (auto [p, k] : taps_) key(p, k, false);
        taps_.clear();
    }
}

}  // namespace tb::test
