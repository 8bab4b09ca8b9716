// The ceiling drip: a hidden emitter lets a drop hang for a moment every 300
// steps; the drop then falls at a steady speed and splashes on the first wall
// it touches, even while it still hangs.
#pragma once
#include "enemies/emitter.h"
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e20_hat : public Emitter {
    TB_OBJECT(o_blt_e20_hat, Emitter)
public:
    static constexpr int period = 300;

    void on_alarm(int index) override;  // 0: a drop
};

class o_blt_e20 : public o_bullet_e {
    TB_OBJECT(o_blt_e20, o_bullet_e)
public:
    static constexpr int hang = 12;
    static constexpr double fall_spd = 3;

    void on_create() override;
    void on_alarm(int index) override;                        // 0: it falls
    void on_collision(Instance& other, int target) override;  // o_wall: the splash, not hit_wall
};

}  // namespace tb
