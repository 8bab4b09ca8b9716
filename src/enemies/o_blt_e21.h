// The stage 2 gun part's shell: always straight left, whatever its gun faces.
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e21 : public o_bullet_e {
    TB_OBJECT(o_blt_e21, o_bullet_e)
public:
    static constexpr double spd = 5;
    void on_create() override;
};

}  // namespace tb
