#include "platform/instance.h"

namespace tb {
// Drawing arrives with the renderer; until then an instance draws nothing.
void Instance::draw_self() {}
}  // namespace tb
