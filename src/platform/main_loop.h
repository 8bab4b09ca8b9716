// The windowed main loop: 60 steps a second whatever the display's rate, the
// process asleep between steps.
#pragma once
#include <cstdint>
#include <functional>

namespace tb {

class Engine;

// When the next step is due, from clock readings alone. Time is counted in the
// clock's own ticks times the step rate, so a step costs exactly `ticks_per_second`
// units and the steps keep their average rate for as long as the game runs, however
// the ticks divide. After a stall it catches up at most `max_behind` steps, one after
// another as fast as they run, and forgets the rest.
class StepClock {
public:
    StepClock(uint64_t ticks_per_second, uint64_t now, int steps_per_second = 60, int max_behind = 5);

    // Reads the clock: true when a step is due now (it is then counted as run).
    bool step_due(uint64_t now);
    // Ticks from the last reading until the next step is due (0: due already).
    uint64_t ticks_to_next() const;

private:
    uint64_t freq_;
    uint64_t rate_;
    uint64_t cap_;
    uint64_t last_;
    uint64_t pending_ = 0;  // elapsed time not yet stepped, in ticks x rate
};

// Steps the engine at 60 steps a second, handing the window's events to its input
// between steps, until the window is closed or `stop` (if given) says so.
// `before_step` (if given) runs before each step.
void run_paced(Engine& engine, const std::function<bool()>& stop = {}, const std::function<void()>& before_step = {});

}  // namespace tb
