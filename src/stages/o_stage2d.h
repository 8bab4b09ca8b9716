// Room 14, the end of stage 3: the boss-room frame with the knight, who is
// given its floor range.
#pragma once
#include "stages/boss_room.h"

namespace tb {

class o_stage2d : public BossRoomFrame {
    TB_OBJECT(o_stage2d, BossRoomFrame)
public:
    static constexpr double boss_min_x = 52, boss_max_x = 348;

    void make_boss() override;
};

}  // namespace tb
