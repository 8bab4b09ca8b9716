#include "platform/builtins.h"
#include <chrono>

namespace tb {

// A fixed seed (the replay driver's --seed) makes randomize repeat that seed,
// so a replay stays deterministic however often the game reseeds.
void randomize() {
    World& w = current_world();
    if (w.fixed_seed) {
        w.rng.seed_with(*w.fixed_seed);
        return;
    }
    w.rng.seed_with(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
}

}  // namespace tb
