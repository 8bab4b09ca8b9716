// The squatting gunner's bolt: flies straight at 5 px a step through walls and
// is spent on the hero it hurts.
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e01 : public o_bullet_e {
    TB_OBJECT(o_blt_e01, o_bullet_e)
public:
    void on_create() override;
    void init(double xd_) { head(xd_); }
    void hit_enemy() override { world().destroy(*this); }
};

}  // namespace tb
