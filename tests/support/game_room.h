// The real game on its own data, started and taken straight into one room the
// way the replay driver enters it, for tests that play it step by step.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include "core/actor.h"
#include "core/globals.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "support/play.h"
#include "support/scratch.h"
#include "tb/asset_ids.h"

namespace tb::test {

struct GameRoom {
    TempDir cfg;  // before the engine, which writes its key file there
    Engine e;

    GameRoom(int room, int players, uint64_t seed) {
        const check::GameDirs dirs{TENEBRIX_SOURCE_DIR "/data", TENEBRIX_BINARY_DIR, cfg.str()};
        if (const std::string err = check::open_game(e, dirs, seed); !err.empty()) throw std::runtime_error(err);
        game_hooks().enter_room(e, room, players);
    }

    World& w() { return e.world(); }
    InputDevices& input() { return *e.runtime().input; }
    GameGlobals& g() { return w().extension<GameGlobals>(); }
    void key(int vk, bool down) { input().set_key(vk, down); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) e.step();
    }

    // The hero of player n as class T, or null.
    template <class T = Actor>
    T* hero(int n) {
        for (int i = 0; i < w().count(obj::o_player); ++i)
            if (auto* h = dynamic_cast<T*>(w().find(obj::o_player, i)); h && h->n == n) return h;
        return nullptr;
    }
    // The n-th instance of an object, which must be of class T.
    template <class T>
    T& nth(int object, int n) {
        auto* t = dynamic_cast<T*>(w().find(object, n));
        if (!t) throw std::runtime_error("no instance " + std::to_string(n) + " of object " + std::to_string(object));
        return *t;
    }
    // A sound of that name started in the last step.
    bool sounded(const std::string& name) {
        for (const auto& s : e.sounds_started())
            if (s == name) return true;
        return false;
    }
};

}  // namespace tb::test
