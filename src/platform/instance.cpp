/*
 * Forwards an instance's queries to its world; without one, false or an invalid box.
 */
#include "platform/instance.h"
#include "platform/world.h"

namespace tb {

bool Instance::is(int object) const { return world_ && world_->objects().is_a(object_index, object); }

BBox Instance::bbox() const { return world_ ? world_->bbox_of(*this) : BBox{x, y, x, y, false}; }

}  // namespace tb
