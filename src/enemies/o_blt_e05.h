// The stage 1 boss's dart: flies straight along the angle it is given, its
// picture turned to match, through walls, until it leaves the view.
#pragma once
#include "enemies/o_bullet_e.h"

namespace tb {

class o_blt_e05 : public o_bullet_e {
    TB_OBJECT(o_blt_e05, o_bullet_e)
public:
    // Until this is called it stands still: its speed comes only from here.
    void init(double xd, double spd, double angle);
};

}  // namespace tb
