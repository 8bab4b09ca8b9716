// The runner put together: data, object table, world and the media services.
// Both mains and the whole-game tests drive the game through an Engine.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <nlohmann/json.hpp>
#include "platform/assets.h"
#include "platform/assets_load.h"
#include "platform/object_table.h"
#include "platform/runtime.h"
#include "platform/world.h"

namespace tb {

class Engine;

// What the game adds to the runner, filled in by the game's own code at start-up.
struct GameHooks {
    // The game state's globals for the replay dump.
    std::function<void(World&, nlohmann::json&)> dump_globals;
    // Brings a freshly started game into a room with a number of players, the way
    // play gets there (persistent controllers made by the start-up first).
    std::function<void(Engine&, int room, int players)> enter_room;
};
GameHooks& game_hooks();

// Where a room layer shows with the camera at (cam_x, cam_y): a layer of parallax p
// moves by 1 - p of the camera's move (0 stays on the view, 1 stays on the room),
// seen from a camera at the nearest whole room unit of its own, camera x p.
struct ShownLayer {
    const RoomLayer* src = nullptr;
    double x = 0, y = 0;
};
ShownLayer room_layer_shown_at(const Layer& layer, double cam_x, double cam_y);

// The assets whose numbers were built into the game's code from data/; start-up
// refuses data that lacks one or holds it under another number.
CodeAssets built_in_assets();

struct EngineOptions {
    std::string data_dir;    // empty: looked for (platform/data_dir.h)
    std::string font_dir;    // empty: the executable's folder, else the data folder
    std::string config_dir;  // empty: the per-user data folder
    bool headless = true;
    std::optional<uint64_t> seed;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Loads and checks the data and makes the world. Returns an error message, empty on success.
    std::string load(const EngineOptions& options);
    void start();  // enters the first room
    void step() { world_->step(); }

    World& world() { return *world_; }
    const Assets& assets() const { return assets_; }
    Runtime& runtime() { return rt_; }
    const EngineOptions& options() const { return options_; }

    // Names of the sounds started in the last step, for the dump.
    nlohmann::json sounds_started() const;
    nlohmann::json texts_drawn() const;
    nlohmann::json globals() const;

    static std::string executable_dir();

private:
    struct Media;
    EngineOptions options_;
    Assets assets_;
    ObjectTable objects_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Media> media_;
    Runtime rt_;
    std::unique_ptr<RuntimeScope> scope_;
};

}  // namespace tb
