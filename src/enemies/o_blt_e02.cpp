/*
 * A lower frame_rate keeps the blast alive longer, as its last frame removes it.
 */
#include "enemies/o_blt_e02.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e02)

void o_blt_e02::on_create() {
    Parent::on_create();
    image_speed = frame_rate;
}

void o_blt_e02::on_animation_end() { world().destroy(*this); }

}  // namespace tb
