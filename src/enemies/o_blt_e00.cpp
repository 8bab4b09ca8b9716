/*
 * Sets the pellet's pace; image_speed also fixes its life, since the animation's end destroys it.
 */
#include "enemies/o_blt_e00.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e00)

void o_blt_e00::on_create() {
    Parent::on_create();
    speed = 8;
    image_speed = 1;
}

void o_blt_e00::on_animation_end() { world().destroy(*this); }

}  // namespace tb
