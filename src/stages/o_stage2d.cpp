#include "stages/o_stage2d.h"
#include "bosses/o_enemy18.h"
#include "core/common.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_stage2d)

const BossRoom& o_stage2d::boss_room() const {
    static const BossRoom b{80, 207};
    return b;
}

const BossRoomEnd& o_stage2d::boss_room_end() const {
    static const BossRoomEnd e{"STAGE 3 CLEAR", r_cutscene, true};
    return e;
}

void o_stage2d::make_boss() {
    o_enemy18* b = create<o_enemy18>(boss_x, boss_y);
    b->init(boss_min_x, boss_max_x);
    b->image_xscale = -1;   // facing the heroes
    boss = b->id;
}

}  // namespace tb
