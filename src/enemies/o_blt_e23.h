// The stage 2 core's re-aiming shot: a short first leg, a halt, then faster
// at the nearest hero (or on its first way when none is left).
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e23 : public o_bullet_e {
    TB_OBJECT(o_blt_e23, o_bullet_e)
public:
    static constexpr double first_spd = 3, second_spd = 5;
    static constexpr int first_leg = 20, halt = 30;
    static constexpr double aim_above = 16;  // aimed this far above the hero's feet
    static constexpr double frame_rate = 0.8;

    int n = 0;        // 0 on the first leg, 1 once it has halted
    int tag = noone;  // the hero it aims at

    void init(double dir);
    void on_create() override;
    void on_alarm(int index) override;  // 0: halt, then aim
    void dump_vars(VarWriter& out) const override;
};

}  // namespace tb
