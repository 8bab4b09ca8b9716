// The stage 4 pair's second-form shot: an orb thrown straight up that slows
// under its own gravity and, at the top of its climb, bursts into a ring of
// ten darts (o_blt_e39) turned by a random few degrees.
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e38 : public o_bullet_e {
    TB_OBJECT(o_blt_e38, o_bullet_e)
public:
    static constexpr double rise_spd = 4;
    static constexpr double fall_pull = 0.2;  // the runner's gravity, pulling down
    static constexpr int ring = 10;           // darts of the burst
    static constexpr double ring_gap = 36;    // degrees between darts
    static constexpr double ring_turn = 10;   // the whole ring turns by less than this

    void on_create() override;
    void on_step() override;  // the burst at the top
};

}  // namespace tb
