#include "stages/o_stage1d.h"
#include "bosses/o_enemy14.h"
#include "core/common.h"
#include "enemies/o_blt_e20.h"
#include "enemies/o_bullet_e.h"
#include "platform/builtins.h"
#include "stages/platforms.h"
#include "tb/asset_ids.h"

namespace tb {

TB_REGISTER_OBJECT(o_stage1d)

void o_stage1d::make_boss() {
    const auto& core = CoreMachine::core;
    boss = create<o_enemy14>(core.x, core.y, core.object)->id;
    for (size_t i = 0; i < gun.size(); ++i) {
        const auto& g = CoreMachine::guns[i];
        gun[i] = create<o_enemy15>(g.x, g.y, g.object)->id;
    }
}

// The core has no entrance: the room's timer starts the fight.
void o_stage1d::fight_started() {
    open_drips();
    // The guns fire in turn: gun 1 now, gun 0 60 steps later, each then every 130.
    if (auto* g = instance_of<o_enemy15>(gun[0])) g->work(o_enemy15::S::idle);
    if (auto* g = instance_of<o_enemy15>(gun[1])) g->work(o_enemy15::S::shot);
}

void o_stage1d::open_drips() {
    for (const DripGroup& group : drip_groups)
        for (int k = group.residue; k < drips; k += 4)
            create<o_blt_e20_hat>(drip_x0 + drip_dx * k, drip_y)->init(group.delay);
}

void o_stage1d::boss_dying() {
    clear_field(true, true);  // the hazards are not ordinary shots: they stay
    with_each<o_blt_e20_hat>([](o_blt_e20_hat& drip) { drip.world().destroy(drip); });
    with(obj::o_plat01, [](Instance& i) {
        i.image_speed = 0;
        if (auto* belt = dynamic_cast<o_plat00*>(&i)) belt->spd = 0;
    });
    for (int hazard : {obj::o_blt_e12, obj::o_blt_e19})
        with(hazard, [](Instance& i) {
            i.image_speed = 0;
            if (auto* h = dynamic_cast<o_bullet_e*>(&i)) h->ap = 0;
        });
}

void o_stage1d::dump_vars(VarWriter& out) const {
    Parent::dump_vars(out);
    out("gun", gun);
}

}  // namespace tb
