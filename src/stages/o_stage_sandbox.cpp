/*
 * Starts the heroes standing at the section object's own position.
 */
#include "stages/o_stage_sandbox.h"

namespace tb {

void o_stage_sandbox::on_create() {
    Parent::on_create();
    player_born(x, y, 1, "stand");
}

TB_REGISTER_OBJECT(o_stage_sandbox)

}  // namespace tb
