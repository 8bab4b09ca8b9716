// Room 18 on the game's own data: the stage 4 pair, both instances of one
// boss object, and their room.
#pragma once
#include "boss_room_fixture.h"
#include "bosses/o_enemy20.h"
#include "stages/o_stage3d.h"

namespace tb::test::inline bosses {

struct Room18 : BossFight<o_enemy20, o_stage3d> {
    explicit Room18(int players = 1, uint64_t seed = 11) : BossFight(r_stage3d, players, seed) {}

    // The boss made k-th (0 from (32, 64), 1 from (368, 64)), or null once it is gone.
    o_enemy20* pair(int k) { return k < w().count(obj::o_enemy20) ? &nth<o_enemy20>(obj::o_enemy20, k) : nullptr; }
    o_enemy20& the_pair(int k) {
        o_enemy20* b = pair(k);
        if (!b) throw std::runtime_error("no o_enemy20 " + std::to_string(k));
        return *b;
    }
    // Past the room's 60-step start: both bosses walk.
    void start() { step(o_stage3d::start_delay); }
    // A blow of `ap` on boss k from player 0, landing this coming step.
    void hit(int k, double ap) { BossFight::hit(the_pair(k), ap); }
};

}  // namespace tb::test::inline bosses
