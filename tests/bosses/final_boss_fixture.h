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
        strike_height = 16;  // the middle of the caster's body
    }
};

using FinalBossLog = StateLog<StageFive, TurnEntry>;

}  // namespace tb::test::inline bosses
