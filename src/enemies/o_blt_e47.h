// The final boss's horizontal shot, fired by its muzzle flash: it flies
// straight on and shows its own frame table, one entry a step.
#pragma once
#include <array>
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e47 : public o_bullet_e, public AimedShot {
    TB_OBJECT(o_blt_e47, o_bullet_e)
public:
    std::array<int, 8> img{0, 2, 3, 2, 1, 2, 4, 2};  // frame of each step
    int i = 0;                                       // entry of img shown

    void init(double xd, double spd) override;

    void on_create() override;
    void on_alarm(int index) override;  // 0: next entry
    void on_draw() override;
    void dump_vars(VarWriter& out) const override;
};

}  // namespace tb
