// Room 10, the end of stage 2: the boss-room frame around the core machine.
// The core has no entrance, so the room starts the fight itself 60 steps in:
// it opens the ceiling's drips in four staggered groups and sets the two
// guns going in turn. At the core's death start only the ordinary shots go;
// the drips are shut, the belts stop and the room's hazards go still and
// harmless, though they still block.
#pragma once
#include <array>
#include "bosses/o_enemy14.h"
#include "stages/boss_room.h"

namespace tb {

class o_stage1d : public BossRoomFrame {
    TB_OBJECT(o_stage1d, BossRoomFrame)
public:
    static constexpr int start_delay = 60;  // steps from the room's start to the fight

    // The ceiling's drip row: 19 emitters 16 px apart; emitter k belongs to the
    // group of k mod 4, whose first drop falls `delay` steps into the fight.
    static constexpr int drips = 19;
    static constexpr double drip_x0 = 71, drip_dx = 16, drip_y = 63;
    struct DripGroup {
        int residue;  // k mod 4
        int delay;
    };
    static constexpr std::array<DripGroup, 4> drip_groups{{{0, 60}, {3, 135}, {1, 210}, {2, 285}}};

    std::array<int, CoreMachine::guns.size()> gun{noone, noone};  // CoreMachine::guns, as made

    void make_boss() override;  // the core, unturned, and the guns of CoreMachine
    void dump_vars(VarWriter& out) const override;

protected:
    void fight_started() override;  // the drips and the guns
    // The core has started to die: what the room ran is stopped.
    void boss_dying() override;

private:
    void open_drips();
};

}  // namespace tb
