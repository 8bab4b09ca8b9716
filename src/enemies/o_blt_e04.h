// The sword soldier's spell: flies level at a steady speed and ends on the
// first wall it meets or on leaving the view.
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e04 : public o_bullet_e {
    TB_OBJECT(o_blt_e04, o_bullet_e)
public:
    static constexpr double spd = 3;

    // xd: +1 flies right, -1 left.
    void init(double xd);

    void on_create() override;
    void hit_wall(double left, double right) override;
};

}  // namespace tb
