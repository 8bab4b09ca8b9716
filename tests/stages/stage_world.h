// The game's own data and code in a world of their own: the real rooms, section
// objects, controllers and heroes, a headless mixer, and the players' keys
// pressed by the test.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "../controllers/controllers_fixture.h"
#include "core/actor.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/object_table.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/world.h"
#include "stages/section.h"

namespace tb::stagetest {

// The game's data, loaded once for every test (sounds by their headers only).
const Assets& game_assets();

// What a player holds this step; a press is a hold that was not held the step before.
struct Controls {
    int xi = 0;  // -1 left, 1 right
    bool jump = false;
    bool dash = false;
};

class StageWorld {
public:
    // With `draw`, every step's frame is drawn in software and its texts kept.
    explicit StageWorld(bool draw = false);
    ~StageWorld();

    World& w() { return *world_; }
    // Starts the game in a room with one or two players, as the title would.
    void enter(int room, int players = 1);
    void steps(int n);
    void step() { world_->step(); }

    o_stage* stage() const;    // the room's section object, or null
    Actor* hero(int n) const;  // the hero of player n, or null
    int heroes() const;
    // Player n holds these (its default keys) from the next step on.
    void hold(int n, const Controls& c);
    // Moves a hero to (x, y) and puts the view around it (within the bounds).
    void place(int n, double x, double y);
    // Removes the room's enemies and their shots, for walking a room through.
    void clear_enemies();

    Mixer& mixer() { return mixer_; }
    // The texts drawn in the last step (a drawing world only).
    const std::vector<DrawnText>& texts() const { return renderer_->texts(); }

private:
    test::ConfigDir cfg_;
    Mixer mixer_;
    InputDevices input_;
    std::unique_ptr<Renderer> renderer_;
    ObjectTable objects_;
    Runtime rt_;
    std::unique_ptr<World> world_;
    std::unique_ptr<RuntimeScope> scope_;
};

}  // namespace tb::stagetest
