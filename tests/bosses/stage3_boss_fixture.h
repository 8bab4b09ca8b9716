// Room 14 on the game's own data: the stage 3 knight, and a record of its
// states as the fight goes on.
#pragma once
#include <string>
#include "boss_room_fixture.h"
#include "bosses/o_enemy18.h"
#include "stages/boss_room.h"

namespace tb::test::inline bosses {

struct Room14 : BossFight<o_enemy18, o_stage2d> {
    static constexpr int intro_steps = 111;  // the step of the intro report

    explicit Room14(int players = 1, uint64_t seed = 14) : BossFight(r_stage2d, players, seed) {
        strike_height = 12;  // inside the knight's low mask as well
    }
    // Through the intro into the first "stand".
    void past_intro() {
        step(intro_steps);
        if (the_boss().anim != "stand") throw std::runtime_error("the knight's intro did not end in step 111");
    }
    // The open blade hitbox, null when none.
    Hitbox* blade() { return boss_hitbox(); }
};

// A state of the knight's, with its move counter and height as it came in.
struct KnightEntry {
    std::string anim;
    int step;
    int n;
    double y;
    static KnightEntry of(const o_enemy18& b, int step) { return {b.anim, step, b.n, b.y}; }
};
using KnightLog = StateLog<Room14, KnightEntry>;

}  // namespace tb::test::inline bosses
