// The final boss's falling bolt: it drops straight down at its own speed,
// one frame a step, and bursts where it reaches its stop height.
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e48 : public o_bullet_e {
    TB_OBJECT(o_blt_e48, o_bullet_e)
public:
    double spd = 0;  // fall, pixels per step (not the runner's speed)
    double ty = 0;   // the height it stops at

    void init(double xd, double spd, double ty);

    void on_create() override;
    void on_step() override;
    void dump_vars(VarWriter& out) const override;
};

}  // namespace tb
