// Room 18, the end of stage 4: the boss-room frame with two bosses. The room
// starts the fight itself, 60 steps in; each boss reports only its death
// start, and the stage is won 200 steps after the second one. The phase for
// the second boss puts the clear and the fade one step value later than the
// plain frame's.
#pragma once
#include <vector>
#include "bosses/o_enemy20.h"
#include "stages/boss_room.h"

namespace tb {

class o_stage3d : public BossRoomFrame {
    TB_OBJECT(o_stage3d, BossRoomFrame)
public:
    enum Phase : int { waiting = 0, fight_both = 1, fight_one = 2, both_dying = 3, cleared = 4, fade_out = 5 };

    static constexpr int start_delay = 60;  // steps from the room's start to the fight
    static constexpr int clear_wait = 200;  // steps from the second death start to the clear
    static constexpr double first_x = 32, second_x = 368, bosses_y = 64;

    // The one circuit, as the first boss walks it from (32, 64); the second
    // walks it from (368, 64), starting at its leg `second_from`.
    static const std::vector<o_enemy20::Waypoint>& circuit();
    static constexpr int second_from = 11;

    void make_boss() override;  // both bosses, each with its own copy of the circuit
    int text_phase() const override { return cleared; }
    int fade_phase() const override { return fade_out; }

    void boss_report(BossReport what) override;
    void on_alarm(int index) override;

protected:
    void fight_started() override;  // both bosses set off along the circuit
};

}  // namespace tb
