// An explosion that hurts: it plays its frames once where it was made and is
// gone. It outlives the view, so a blast the camera scrolls away from still
// finishes.
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e02 : public o_bullet_e {
    TB_OBJECT(o_blt_e02, o_bullet_e)
public:
    static constexpr double frame_rate = 0.8;

    void on_create() override;
    void on_outside_view() override {}
    void on_animation_end() override;
};

}  // namespace tb
