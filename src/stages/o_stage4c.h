// Room 21, the last of the game: the boss-room frame with the final boss. Its
// clear leads to the ending and leaves the stage number on the fifth stage.
#pragma once
#include "stages/boss_room.h"

namespace tb {

class o_stage4c : public BossRoomFrame {
    TB_OBJECT(o_stage4c, BossRoomFrame)
public:
    static constexpr double boss_x = 309, boss_y = 192;

    const BossRoom& boss_room() const override;
    const BossRoomEnd& boss_room_end() const override;
    void make_boss() override;
};

}  // namespace tb
