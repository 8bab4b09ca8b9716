// The stage 5 boss's punch wave: straight along the direction given, its
// picture mirrored by its side but never turned.
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e44 : public o_bullet_e {
    TB_OBJECT(o_blt_e44, o_bullet_e)
public:
    void init(double xd, double spd, double dir);
    void on_create() override;
};

}  // namespace tb
