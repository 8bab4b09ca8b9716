// The dash afterimage: a tinted copy of the hero's frame, left where a dash
// starts, fading out.
#pragma once
#include "core/actor.h"

namespace tb {

class o_bshadow : public o_pausable {
    TB_OBJECT(o_bshadow, o_pausable)
public:
    static constexpr double fade = 0.03;  // opacity lost per step

    // Where a frame is drawn against the afterimage's position (forward in the facing, and down).
    struct Offset {
        double dx = 0, dy = 0;
    };
    static Offset offset(int frame);

    void on_create() override;
    void on_step() override;
    void on_draw() override;
};

}  // namespace tb
