// Room 20 on the game's own data: the stage 5 brawler, and a record of its
// states as the fight goes on.
#pragma once
#include "boss_room_fixture.h"
#include "bosses/o_enemy21.h"
#include "stages/o_stage4b.h"

namespace tb::test::inline bosses {

struct Room20 : BossFight<o_enemy21, o_stage4b> {
    static constexpr int intro_steps = 170;  // the step of the intro report

    explicit Room20(int players = 1, uint64_t seed = 20) : BossFight(r_stage4b, players, seed) {
        strike_height = 12;  // inside the low mask as well
    }
    // Through the intro into the first "stand".
    void past_intro() {
        step(intro_steps);
        if (the_boss().anim != "stand") throw std::runtime_error("the brawler's intro did not end in step 170");
    }
    // Every hero at x, so the brawler aims there.
    void heroes_at(double x) {
        for (int n = 0; n < 2; ++n)
            if (o_player* h = hero(n)) h->x = x;
    }
    Hitbox* fist() { return boss_hitbox(); }
};

using BrawlerLog = StateLog<Room20, TurnEntry>;

}  // namespace tb::test::inline bosses
