#include "enemies/o_blt_e48.h"
#include "core/common.h"
#include "player/effects.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e48)

void o_blt_e48::on_create() {
    Parent::on_create();
    ap = 2;
    delay = 1;
}

void o_blt_e48::init(double xd_, double spd_, double ty_) {
    image_xscale = xd_;
    xd = xd_;
    spd = spd_;
    ty = ty_;
}

void o_blt_e48::on_step() {
    y += spd;
    image_index += 1;
    if (ge(y, ty)) {
        // The burst stands at the stop height however far the last step overshot it.
        create<o_eft14>(x, ty)->init(image_xscale);
        world().destroy(*this);
    }
}

void o_blt_e48::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("spd", spd)("ty", ty);
}

}  // namespace tb
