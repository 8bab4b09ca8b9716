/*
 * Alarm 0 walks the eight-entry frame table by re-arming itself, and the draw handler shows the
 * entry the counter has reached.
 */
#include "enemies/o_blt_e47.h"
#include "core/common.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e47)

void o_blt_e47::on_create() {
    Parent::on_create();
    ap = 3;
    img = {0, 2, 3, 2, 1, 2, 4, 2};
    i = 0;
    alarm[0] = 1;
    delay = 1;
}

void o_blt_e47::init(double xd_, double spd) {
    head(xd_);
    speed = spd;
}

void o_blt_e47::on_alarm(int index) {
    if (index != 0) return;
    // Set again here so the next entry follows; i wraps from 7 back to 0.
    alarm[0] = 1;
    i = (i + 1) % int(img.size());
}

void o_blt_e47::on_draw() {
    // Entry 6's frame trails the shot by 6 pixels.
    const double dx = i == 6 ? -6 : 0;
    draw_spr(*this, sprite_index, img[i], x + image_xscale * dx, y);
}

void o_blt_e47::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("img", img)("i", i);
}

}  // namespace tb
