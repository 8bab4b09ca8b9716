// The stage 4 pair's shot: a spinning disc that flies level, left or right,
// through walls, until it leaves the view.
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e37 : public o_bullet_e {
    TB_OBJECT(o_blt_e37, o_bullet_e)
public:
    static constexpr double spd = 6;

    void init(double xd);

    void on_create() override;
};

}  // namespace tb
