// The acid drip: an emitter on a ceiling swells a drop over 20 steps, lets it
// fall and rests; the drop falls under gravity through anything until it
// splashes into an acid strip (o_blt_e07) below it.
#pragma once
#include "enemies/emitter.h"
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e08_hat : public Emitter {
    TB_OBJECT(o_blt_e08_hat, Emitter)
public:
    static constexpr int frame_steps = 4;
    static constexpr int drop_frame = 5;  // the drop leaves as this frame shows
    static constexpr int rest = 120;      // hidden between drips

    void on_create() override;
    void on_alarm(int index) override;  // 0: the drip's next step
};

class o_blt_e08 : public o_bullet_e {
    TB_OBJECT(o_blt_e08, o_bullet_e)
public:
    static constexpr double fall_gravity = 0.2;

    void on_create() override;
    void on_collision(Instance& other, int target) override;  // o_blt_e07: the splash
};

}  // namespace tb
