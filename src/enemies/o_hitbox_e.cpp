/*
 * Gives the enemies' melee hitbox depth 7 and registers its type.
 */
#include "enemies/o_hitbox_e.h"

namespace tb {

TB_REGISTER_OBJECT(o_hitbox_e)

void o_hitbox_e::on_create() { depth = 7; }

}  // namespace tb
