// The walking gunner: patrols its floor slowly and stops at intervals to fire a
// fan of three shots slanting down on the side it faces. It turns its walk at
// ledges and walls but never its body, so after a turn it backs away, and its
// fans keep to the side the room faced it. Hits never stop it.
#pragma once
#include "core/animation.h"
#include "enemies/o_enemy.h"

namespace tb {

class o_enemy17 : public o_enemy {
    TB_OBJECT(o_enemy17, o_enemy)
public:
    enum class S { wait, walk, shot };
    int walk_tm = 70;       // steps of walking between two fans
    double walk_spd = 0.5;  // pixels per step
    int xd = 1;             // walking direction, apart from the facing
    int act_time = 0;

    const StateTable* state_table() const override;
    void come_in() override;
    void on_create() override;
    void dump_vars(VarWriter& out) const override;

private:
    void walk_start();
    void walk_logic();
    void shot_start();
};

}  // namespace tb
