/*
 * Gives the boss its floor range, after the frame has created it and set `boss`.
 */
#include "stages/o_stage2d.h"
#include "bosses/o_enemy18.h"

namespace tb {

TB_REGISTER_OBJECT(o_stage2d)

void o_stage2d::make_boss() {
    Parent::make_boss();
    if (auto* knight = instance_of<o_enemy18>(boss)) knight->init(boss_min_x, boss_max_x);
}

}  // namespace tb
