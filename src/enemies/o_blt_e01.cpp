/*
 * Fixes the bolt's speed at creation; init supplies its side.
 */
#include "enemies/o_blt_e01.h"

namespace tb {

TB_REGISTER_OBJECT(o_blt_e01)

void o_blt_e01::on_create() {
    Parent::on_create();
    speed = 5;
}

}  // namespace tb
