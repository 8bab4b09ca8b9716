// The returning throw (sub-weapon 0): it flies out slowing down, turns and
// homes in on the point above its thrower, who catches it. It passes through
// walls and enemies and outlives the view.
#pragma once
#include "player/o_bullet_p.h"

namespace tb {

class o_blt_p00 : public o_bullet_p {
    TB_OBJECT(o_blt_p00, o_bullet_p)
public:
    static constexpr double catch_reach = 16;  // from the point 20 pixels above the thrower
    static constexpr double catch_height = 20;
    static constexpr double max_return_spd = 8;

    int step = 0;         // 0 flying out, 1 returning
    double dir_spd = 60;  // largest turn of one homing update, degrees
    double acc = 0.3;     // speed lost per step flying out, gained returning

    void init(int owner, double xd) override;

    // The direction after one homing update from `direction` towards `target`.
    static double steer(double direction, double target, double dir_spd);

    void on_create() override;
    void on_step() override;
    void on_alarm(int index) override;  // 0: the frame change, the turn back, then homing
    void on_outside_view() override {}
    void dump_vars(VarWriter& out) const override;
};

}  // namespace tb
