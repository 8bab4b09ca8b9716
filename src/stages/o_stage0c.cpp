/*
 * Supplies this room's birth point, its ending (stage number raised, then the cutscene) and its
 * boss, whose id is kept in `boss`.
 */
#include "stages/o_stage0c.h"
#include "core/common.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_stage0c)

const BossRoom& o_stage0c::boss_room() const {
    // Static, because the returned reference must outlive the call.
    static const BossRoom b{88, 207};
    return b;
}

const BossRoomEnd& o_stage0c::boss_room_end() const {
    static const BossRoomEnd e{"STAGE 1 CLEAR", r_cutscene, true};
    return e;
}

void o_stage0c::make_boss() {
    Instance* b = create(boss_x, boss_y, obj::o_enemy07);
    b->image_xscale = -1;   // facing the heroes
    boss = b->id;
}

}  // namespace tb
