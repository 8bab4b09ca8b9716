/*
 * Supplies the last room's birth point, its ending (r_end, with the stage number kept) and its
 * boss, turned to face left.
 */
#include "stages/o_stage4c.h"
#include "core/common.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_stage4c)

const BossRoom& o_stage4c::boss_room() const {
    static const BossRoom b{88, 191};
    return b;
}

const BossRoomEnd& o_stage4c::boss_room_end() const {
    static const BossRoomEnd e{"STAGE 5 CLEAR", r_end, false};
    return e;
}

void o_stage4c::make_boss() {
    create(boss_x, boss_y, obj::o_enemy22)->image_xscale = -1;   // facing the heroes
}

}  // namespace tb
