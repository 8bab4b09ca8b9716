// Room 20, the first of stage 5's two boss rooms: the brawler. Its fight is
// the frame's, but its end is quieter: the music plays on, there is no clear
// text or sound, and the fade leads straight into room 21 with every player
// healed and re-armed.
#pragma once
#include "stages/boss_room.h"

namespace tb {

class o_stage4b : public BossRoomFrame {
    TB_OBJECT(o_stage4b, BossRoomFrame)
public:
    static constexpr double leap_min_x = 32, leap_max_x = 368;   // the x range the brawler aims its leaps at
    // This room's phases after the fight: the fade follows the dying at once.
    static constexpr int room_fade = 3;

    void make_boss() override;
    int fade_phase() const override { return room_fade; }

    void on_alarm(int index) override;         // 0: the pause after the death

protected:
    void leave_room() override;                // heals every player, then room 21
};

}  // namespace tb
