/*
 * Gives the punch hitbox its drawing depth when it is created.
 */
#include "player/o_hitbox_p.h"

namespace tb {

TB_REGISTER_OBJECT(o_hitbox_p)

void o_hitbox_p::on_create() { depth = 6; }

}  // namespace tb
