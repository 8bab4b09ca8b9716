/*
 * Runs the first hero's setup, then overwrites the depth and shots it assigned.
 */
#include "player/o_corvel2.h"

#include "tb/asset_ids.h"

namespace tb {

void o_corvel2::on_create() {
    Parent::on_create();
    depth = 4;
    wblt = {obj::o_blt_p00b, obj::o_blt_p01b, obj::o_blt_p02b};
    pblt = {obj::o_blt_p04b, obj::o_blt_p05b};
}

TB_REGISTER_OBJECT(o_corvel2)

}  // namespace tb
