// The stage 2 core's shot: straight along the direction it is given, unturned.
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e22 : public o_bullet_e {
    TB_OBJECT(o_blt_e22, o_bullet_e)
public:
    static constexpr double spd = 4;
    void init(double dir);
    void on_create() override;
};

}  // namespace tb
