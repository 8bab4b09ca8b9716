#include "stages/o_stage4b.h"
#include "core/common.h"
#include "core/globals.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_stage4b)

void o_stage4b::on_alarm(int index) {
    if (index != 0) {
        Parent::on_alarm(index);
        return;
    }
    if (step != dying) return;
    // No clear: straight into the fade.
    step = room_fade;
    globals().play = 0;
    lock = 1;
}

void o_stage4b::leave_room() {
    GameGlobals& g = globals();
    for (int i = 0; i <= g.last_player(); ++i) {
        g.hp[i] = 8;
        g.ammo[i] = 50;
        g.endu[i] = 0;
    }
    Parent::leave_room();  // its row keeps the stage number
}

}  // namespace tb
