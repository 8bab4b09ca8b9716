// The hopper: stands a moment turning to the nearest hero, then leaps that way
// at a random speed, rising through ceilings, and falls onto the first platform
// below. One that drops out of the room is gone.
#pragma once
#include "core/animation.h"
#include "enemies/o_enemy.h"

namespace tb {

class o_enemy16 : public o_enemy {
    TB_OBJECT(o_enemy16, o_enemy)
public:
    enum class S { wait, idle, jump };
    static constexpr int idle_tm = 35;     // steps between landing and the next leap
    static constexpr double fall_max = 6;  // pixels per step
    static constexpr double below_room = 40;
    double jump_spd = -8;  // take-off, pixels per step (up)
    int act_time = 0;

    const StateTable* state_table() const override;
    void come_in() override;
    void on_create() override;
    void dump_vars(VarWriter& out) const override;

private:
    void idle_start();
    void idle_logic();
    void jump_start();
    void jump_logic();
};

}  // namespace tb
