#include "stages/o_stage0c.h"
#include "core/common.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_stage0c)

const BossRoomSetup& o_stage0c::setup() const {
    static const BossRoomSetup s{88, 207, "STAGE 1 CLEAR", r_cutscene, true};
    return s;
}

void o_stage0c::make_boss() {
    Instance* b = create(boss_x, boss_y, obj::o_enemy07);
    b->image_xscale = -1;   // facing the heroes
    boss = b->id;
}

}  // namespace tb
