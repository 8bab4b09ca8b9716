// A world on the game's own data with the real hero, effect and controller
// classes, and small stand-ins for what the heroes meet of the enemies' side
// (or, asked for, the real enemy classes). Input goes through o_input from
// injected keys, so the heroes read it exactly as in play.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "../controllers/controllers_fixture.h"
#include "controllers/o_game.h"
#include "controllers/o_input.h"
#include "controllers/o_stage.h"
#include "core/actor.h"
#include "core/globals.h"
#include "player/hit_record.h"
#include "player/o_corvel.h"
#include "enemies/o_enemy00.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/input.h"
#include "tb/asset_ids.h"

namespace tb::test {

// An enemy body: touching it hurts by ap while its miss is 0.
struct FixtureEnemy : Actor, EnemyContact {
    static constexpr const char* object_name = "o_enemy";
    static constexpr const char* parent_name = "o_pausable";
};

// An enemy shot that counts the hits it was told of.
struct FixtureShot : o_pausable, EnemyShotHit {
    static constexpr const char* object_name = "o_bullet_e";
    static constexpr const char* parent_name = "o_pausable";
    int hits = 0;
    void hit_enemy() override { ++hits; }
};

// The shot a muzzle flash fires.
struct FixtureAimedShot : FixtureShot, AimedShot {
    static constexpr const char* object_name = "o_blt_e47";
    static constexpr const char* parent_name = "o_bullet_e";
    double given_xd = 0, given_spd = 0;
    void init(double xd_, double spd) override {
        given_xd = xd_;
        given_spd = spd;
    }
};

// The nine bindings of each player, in o_input's order.
enum class Key { up, down, left, right, attack, jump, rush, weapon, change };

// Who the heroes meet: the stand-ins above, or the enemies' real classes.
enum class Enemies { stand_ins, real };

struct PlayerWorld {
    static constexpr double floor_y = 200;  // top row of the fixture's floor
    static constexpr double stand_y = floor_y - 1;

    ConfigDir cfg;
    ObjectTable objects;
    Mixer mixer;
    InputDevices input;
    std::unique_ptr<Renderer> renderer;  // with a picture: every step's frame, drawn in software
    Runtime rt;
    std::unique_ptr<World> world;
    std::unique_ptr<RuntimeScope> scope;

    // An empty 1600 x 480 room with o_input and o_game, in one- or two-player mode.
    explicit PlayerWorld(int two = 0, bool picture = false, Enemies enemies = Enemies::stand_ins);
    ~PlayerWorld();

    World& w() { return *world; }
    GameGlobals& g() { return world->extension<GameGlobals>(); }
    o_game& game() { return *game_ctrl(); }
    int room() const;  // the fixture room's number

    // Walls and platforms covering columns x .. x + width - 1 and rows y .. y + height - 1.
    Instance* wall(double x, double y, double width, double height);
    Instance* plat(double x, double y, double width, double height);
    // A floor of walls across the room with its top row at floor_y.
    void floor() { wall(0, floor_y, 1600, 16); }

    // A hero placed the way the stage controller places one: player n's object,
    // its number, facing and first state.
    o_corvel& hero(int n, double x, double y, const std::string& anim = "stand", double dir = 1);
    o_corvel* find_hero(int n);  // null when player n's hero is gone
    FixtureEnemy& enemy(double x, double y, double ap = 1);
    FixtureShot& shot(double x, double y, double ap = 1, double xd = 0);
    // With the real enemies: a walker standing still on the floor at x, which
    // comes into view in the next step and then takes blows; harmless to touch.
    o_enemy00& walker(double x, double hp = 1);
    // The stage controller itself, as a section object that places no heroes.
    o_stage& section();

    // Holds or releases a player's key; the change shows from the next step.
    void key(int player, Key k, bool down);
    // Holds the key for the next step only.
    void tap(int player, Key k);
    void step(int n = 1);

    int count(int object) const { return world->count(object); }
    // Sounds started in the last step.
    std::vector<int> sounds() const { return mixer.started(); }

private:
    Enemies enemies_;
    std::vector<std::pair<int, Key>> taps_;
};

}  // namespace tb::test
