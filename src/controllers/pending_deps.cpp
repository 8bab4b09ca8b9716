// TEMPORARY: the game hooks live in the engine; until it lands this weak copy
// lets the controllers register theirs. The engine's definition replaces it.
#include "platform/engine.h"

namespace tb {

[[gnu::weak]] GameHooks& game_hooks() {
    static GameHooks hooks;
    return hooks;
}

}  // namespace tb
