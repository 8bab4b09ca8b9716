// The stage 1 boss's bomb: it falls straight down and bursts on the first wall
// it touches into a row of five explosions, 24 pixels apart, whatever the
// wall's width.
#pragma once
#include <array>
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e06 : public o_bullet_e {
    TB_OBJECT(o_blt_e06, o_bullet_e)
public:
    static constexpr double fall_spd = 2;
    static constexpr double frame_rate = 0.6;
    // Where the explosions go, beside the bomb, in the order they are made.
    static constexpr std::array<double, 5> burst_dx{0, -24, 24, -48, 48};

    void on_create() override;
    void hit_wall(double left, double right) override;
};

}  // namespace tb
