/*
 * Builds a world that tests can drive without the full program: real object tables and assets,
 * with an input and a mixer the harness steps itself. The constructor wires these into a runtime
 * and hooks them to the world's step. A test then calls enter before anything else, since the
 * stage and heroes come from the room, and alternates hold or place with steps. The drawing parts
 * exist only when asked for.
 */
#include "stage_world.h"

#include <stdexcept>
#include "controllers/o_audio.h"
#include "controllers/o_game.h"
#include "controllers/o_input.h"
#include "controllers/o_stage.h"
#include "core/camera.h"
#include "core/globals.h"
#include "platform/builtins.h"
#include "support/game_data.h"
#include "tb/asset_ids.h"

namespace tb::stagetest {

const Assets& game_assets() { return test::game_data(false); }

StageWorld::StageWorld(bool draw) {
    const Assets& assets = game_assets();
    if (std::string err = objects_.build(assets.objects, ClassRegistry::global()); !err.empty())
        throw std::runtime_error(err);
    rt_.assets = const_cast<Assets*>(&assets);
    rt_.mixer = &mixer_;
    rt_.input = &input_;
    if (draw) {
        renderer_ = std::make_unique<Renderer>();
        rt_.renderer = renderer_.get();
    }
    world_ = std::make_unique<World>(objects_, &assets);
    rt_.world = world_.get();
    // The scope is opened once the runtime holds its world, and before enter creates the
    // controllers.
    scope_ = std::make_unique<RuntimeScope>(rt_);
    world_->before_step = [this] {
        input_.begin_step();
        mixer_.begin_step();
    };
    world_->after_step = [this] { mixer_.advance_step(); };
    if (draw) {
        world_->draw_hooks.begin_frame = [this](const World& w) {
            renderer_->begin_frame(0);
            renderer_->set_view(w.camera.x, w.camera.y, w.camera.w, w.camera.h);
        };
        world_->draw_hooks.begin_gui = [this](const World&) { renderer_->begin_gui(); };
        world_->draw_hooks.end_frame = [this](const World&) { renderer_->end_frame(); };
    }
}

// Clean-ups must still see their world's runtime while the world goes.
StageWorld::~StageWorld() { world_.reset(); }

void StageWorld::enter(int room, int players) {
    // The start-up room's controllers, made the way o_logo makes them.
    if (!game_ctrl()) {
        // Skipped when the controllers already exist, so a second enter reuses them.
        world_->create(obj::o_input, 0, 0);
        world_->create(obj::o_game, 0, 0);
        world_->create(obj::o_audio, 0, 0);
    }
    // Stored as the count less one: 0 for one hero, 1 for two. It is set before the room starts.
    globals().two = players - 1;
    world_->start(room);
}

void StageWorld::steps(int n) {
    for (int i = 0; i < n; ++i) world_->step();
}

o_stage* StageWorld::stage() const { return stage_ctrl(); }

// Returns null when no living hero has this number, as after its destruction.
Actor* StageWorld::hero(int n) const {
    Actor* found = nullptr;
    world_->with(obj::o_player, [&](Instance& i) {
        auto* a = dynamic_cast<Actor*>(&i);
        if (a && a->n == n) found = a;
    });
    return found;
}

int StageWorld::heroes() const { return world_->count(obj::o_player); }

void StageWorld::hold(int n, const Controls& c) {
    // The default bindings: left, right, jump and dash of each player.
    const int o = n * 9;
    // Player 1's keys begin at index 9, so its left key is entry 11. Every call writes all four
    // keys, so a control left false is released.
    input_.set_key(o_input::dkey[o + 2], c.xi < 0);
    input_.set_key(o_input::dkey[o + 3], c.xi > 0);
    input_.set_key(o_input::dkey[o + 5], c.jump);
    input_.set_key(o_input::dkey[o + 6], c.dash);
}

void StageWorld::place(int n, double x, double y) {
    Actor* h = hero(n);
    if (!h) throw std::runtime_error("no hero " + std::to_string(n));
    h->x = x;
    h->y = y;
    h->xspd = h->yspd = 0;
    const o_stage* s = stage();
    // The view is moved with the hero but kept inside the stage's bounds: x 900 asks for a view at
    // 700, and a max_x of 600 would hold it at 600. A stage must be present.
    cam_set_pos(clamp(x - 200, s->min_x, s->max_x), clamp(y - 128, s->min_y, s->max_y));
}

void StageWorld::clear_enemies() {
    world_->with(obj::o_enemy, [](Instance& i) { i.world().destroy(i); });
    world_->with(obj::o_bullet_e, [](Instance& i) { i.world().destroy(i); });
}

}  // namespace tb::stagetest
