// TEMPORARY: the heroes' `stop` and the enemy base come with the player side
// and the enemies. Until they land, these stand in for the two calls a
// section's exit makes; they then become the real calls.
#pragma once

namespace tb::pending {

// Every hero's `stop`: one in a ground state stands, its invincibility ends.
void stop_heroes();
// clean_stage over the enemy base and the enemy shot base.
void clean_stage();

}  // namespace tb::pending
