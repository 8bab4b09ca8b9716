// The standing gunner's pellet: flies straight at 8 px a step through walls and
// heroes, and burns out when its frames have played once, which sets its range.
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e00 : public o_bullet_e {
    TB_OBJECT(o_blt_e00, o_bullet_e)
public:
    void on_create() override;
    void on_animation_end() override;
    void init(double xd_) { head(xd_); }
};

}  // namespace tb
