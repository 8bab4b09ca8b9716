/*
 * Writes each global to the JSON dump under its own name; the per-player values become arrays of
 * two numbers.
 */
#include "core/globals.h"

namespace tb {

void GameGlobals::dump(nlohmann::json& out) const {
    out["time"] = time;
    out["play"] = play;
    out["stage"] = stage;
    out["two"] = two;
    out["death"] = death;
    out["back_room"] = back_room;
    out["hp"] = hp;
    out["vice"] = vice;
    out["ammo"] = ammo;
    out["lv"] = lv;
    out["endu"] = endu;
    out["ex"] = ex;
    out["leave"] = leave;
}

}  // namespace tb
