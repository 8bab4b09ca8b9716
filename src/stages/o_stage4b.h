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
    // This room's phases after the fight: the fade follows the dying at once.
    static constexpr int room_fade = 3;

    int fade_phase() const override { return room_fade; }

    void on_alarm(int index) override;  // 0: the pause after the death

protected:
    void leave_room() override;  // heals every player, then room 21
};

}  // namespace tb
