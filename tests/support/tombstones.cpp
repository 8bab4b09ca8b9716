// Every world in the test binary keeps its destroyed instances as tombstones, so a
// test can still read the instance it held after the game destroyed it.
#include "platform/world.h"

namespace {
const bool tombstones = (tb::World::keep_destroyed = true);
}  // namespace
