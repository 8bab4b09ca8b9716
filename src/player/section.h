// TEMPORARY: what the heroes read of the room's section object, until the
// stage controller's header lands; then these read stage_ctrl() directly.
#pragma once
#include "controllers/o_game.h"
#include "platform/builtins.h"

namespace tb {

// The section object, as the continue already finds it; null in a room without one.
inline const ContinueBonus* section_object() {
    const World& w = current_world();
    const int stage = w.objects().find("o_stage");
    return stage < 0 ? nullptr : dynamic_cast<const ContinueBonus*>(w.find(stage, 0));
}

// The input lock (no room without a section object is locked).
inline bool section_locked() { return false; }

// Levels the continue gives; a player may withdraw only while it is 0.
inline double section_lv_add() {
    const ContinueBonus* s = section_object();
    return s ? s->lv_add : 0;
}

}  // namespace tb
