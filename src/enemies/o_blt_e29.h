// The walking gunner's shot: flies straight at 4 px a step along the angle it
// is given, mirrored to the firer's side but not turned, through walls and heroes.
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e29 : public o_bullet_e {
    TB_OBJECT(o_blt_e29, o_bullet_e)
public:
    void on_create() override;
    void init(double xd_, double dir) { head(xd_, dir); }
};

}  // namespace tb
