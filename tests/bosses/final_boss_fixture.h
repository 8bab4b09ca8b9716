// Stage 5's boss rooms on the game's own data, rooms 20 and 21, and a record
// of the final boss's states as the fight goes on.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include "boss_room_fixture.h"
#include "bosses/o_enemy22.h"
#include "stages/o_stage4b.h"
#include "stages/boss_room.h"

namespace tb::test::inline bosses {

// Room 21 with the final boss, or room 20 before it.
struct StageFive : BossFight<o_enemy22, o_stage4c> {
    explicit StageFive(int room = r_stage4c, int players = 1, uint64_t seed = 5) : BossFight(room, players, seed) {
        strike_height = 16;   // the middle of the caster's body
    }
};

// The boss's states in the order it entered them, with the step of each entry.
struct StateLog {
    struct Entry {
        std::string anim;
        int step;
        int ai;
    };
    std::vector<Entry> entries;

    void attach(StageFive& r) {
        r.watch = [this, &r] {
            const o_enemy22* b = r.boss();
            if (b && (entries.empty() || entries.back().anim != b->anim)) entries.push_back({b->anim, r.steps, b->ai});
        };
    }
};

}  // namespace tb::test::inline bosses
