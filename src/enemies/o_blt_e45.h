// The stage 5 boss's spinning shot: level along its side, a whole turn every
// 12 steps, clockwise flying right.
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e45 : public o_bullet_e {
    TB_OBJECT(o_blt_e45, o_bullet_e)
public:
    static constexpr double spin = 30;   // degrees a step
    void init(double xd, double spd);
    void on_create() override;
    void on_step() override;
};

}  // namespace tb
