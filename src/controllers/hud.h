// The heads-up display of the gameplay rooms: one block per player in the
// view's top-left corner, drawn in room coordinates by the stage controller.
#pragma once

namespace tb {

void draw_hud();

}  // namespace tb
