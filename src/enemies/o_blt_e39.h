// One dart of the ring a rising orb (o_blt_e38) bursts into: it flies
// straight along its angle, its picture turned to match.
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e39 : public o_bullet_e {
    TB_OBJECT(o_blt_e39, o_bullet_e)
public:
    static constexpr double spd = 4.5;

    void init(double dir);

    void on_create() override;
};

}  // namespace tb
