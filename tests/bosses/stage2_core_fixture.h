// Room 10 on the game's own data: the stage 2 core, its static part and its
// two guns, and the room that runs them.
#pragma once
#include "boss_room_fixture.h"
#include "bosses/o_enemy14.h"
#include "stages/o_stage1d.h"

namespace tb::test::inline bosses {

struct Room10 : BossFight<o_enemy14, o_stage1d> {
    explicit Room10(int players = 1, uint64_t seed = 11) : BossFight(r_stage1d, players, seed) {}

    // Gun k as the room keeps it, or null once it is gone.
    o_enemy15* gun(int k) { return instance_of<o_enemy15>(room().gun[size_t(k)]); }
    o_enemy13* part() { return w().count(obj::o_enemy13) ? &nth<o_enemy13>(obj::o_enemy13, 0) : nullptr; }
    // Past the room's 60-step start: the guns and the drips run.
    void start() { step(o_stage1d::start_delay); }
    // The three parts killed, guns first: the core wakes.
    void kill_parts() {
        for (int k = 0; k < 2; ++k)
            if (o_enemy15* g = gun(k)) hit(*g, g->hp);
        if (o_enemy13* p = part()) hit(*p, p->hp);
    }
};

}  // namespace tb::test::inline bosses
