/*
 * Loads both fonts and sets up the display when the instance is created, leaves the window's size
 * and centring to alarms 0 and 1, then polls the size keys every step and sets the view up again
 * at each room start.
 */
#include "controllers/o_view.h"

#include "core/common.h"
#include "platform/draw.h"
#include "platform/builtins.h"

namespace tb {

void o_view::on_create() {
    persistent = true;
    en = font_add("dat1", 6);
    zh = font_add("dat2", 8);
    text_fonts() = {en, zh};  // where the text functions take them from
    display_reset(0, true);
    display_set_gui_size(400, 240);
    // Three times the GUI size on both axes, which keeps the picture's proportions.
    surface_resize(Surface::application, 1200, 720);
    alarm[0] = 1;
}

void o_view::on_alarm(int index) {
    if (index == 0) {
        window_set_size(1200, 720);
        alarm[1] = 2;  // centre once the new size has taken effect
    } else if (index == 1) {
        window_center();
    }
}

void o_view::on_step() { window_size(); }

void o_view::on_room_start() {
    World& w = world();
    w.view_enabled = true;
    w.view_visible = true;
    camera_set_view_size(400, 240);
}

void o_view::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("en", int(en))("zh", int(zh));
}

TB_REGISTER_OBJECT(o_view)

}  // namespace tb
