// The game's own data folder, loaded once per test run: sounds by their headers
// only, pictures decoded or (for tests that only read the tables) by their
// headers only, so that a sprite's frames are empty.
#pragma once
#include "platform/assets.h"

namespace tb::test {

const Assets& game_data(bool with_images);

}  // namespace tb::test
