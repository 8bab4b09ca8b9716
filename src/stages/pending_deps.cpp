// TEMPORARY: see pending_deps.h.
#include "stages/pending_deps.h"

#include "core/animation.h"
#include "core/actor.h"
#include "platform/builtins.h"
#include "tb/asset_ids.h"

namespace tb::pending {

void stop_heroes() {
    with(obj::o_player, [](Instance& i) {
        auto* hero = dynamic_cast<Actor*>(&i);
        if (hero && hero->anim_event == 2) anim_switch(*hero, "stand");
    });
}

// No enemy exists before the enemy base does.
void clean_stage() {}

}  // namespace tb::pending
