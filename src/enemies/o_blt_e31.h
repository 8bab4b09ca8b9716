// The stage 3 knight's sword wave: flies straight at 8 pixels a step along
// the angle it is given, its picture turned to match, through walls, until it
// leaves the view. Thrown level from a ground slash, aimed from an air slash.
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e31 : public o_bullet_e {
    TB_OBJECT(o_blt_e31, o_bullet_e)
public:
    static constexpr double spd = 8;

    void init(double xd, double angle);

    void on_create() override;
};

}  // namespace tb
