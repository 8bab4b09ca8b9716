// Room 6, the end of stage 1: the boss-room frame with the war hornet.
#pragma once
#include "stages/boss_room.h"

namespace tb {

class o_stage0c : public BossRoomFrame {
    TB_OBJECT(o_stage0c, BossRoomFrame)
public:
    static constexpr double boss_x = 328, boss_y = 208;

    const BossRoom& boss_room() const override;
    const BossRoomEnd& boss_room_end() const override;
    void make_boss() override;
};

}  // namespace tb
