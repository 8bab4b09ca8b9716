// The game state's thirteen globals. They live with the world, so every test
// world starts clean; o_game's reset gives them their start values.
#pragma once
#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include "platform/builtins.h"

namespace tb {

using PerPlayer = std::array<double, 2>;

struct GameGlobals {
    double time = 0;     // step clock, +1 per unpaused step
    int play = 0;        // 1 while gameplay runs
    int stage = 0;       // 0..4
    int two = 0;         // 0 one player, 1 two players
    int death = 0;       // game overs in this game
    int back_room = -1;  // the gameplay room replayed after a death (-1: not yet set)
    PerPlayer hp{8, 8};
    PerPlayer vice{0, 0};
    PerPlayer ammo{0, 0};
    PerPlayer lv{0, 0};
    PerPlayer endu{0, 0};
    PerPlayer ex{0, 0};
    PerPlayer leave{0, 0};

    // Loops over the players run from 0 to this: `two`, kept inside the arrays.
    int last_player() const { return std::clamp(two, 0, 1); }

    void dump(nlohmann::json& out) const;
};

inline GameGlobals& globals() { return current_world().extension<GameGlobals>(); }

}  // namespace tb
