#include "platform/main_loop.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine.h"
#include "platform/input.h"

namespace tb {

StepClock::StepClock(uint64_t ticks_per_second, uint64_t now, int steps_per_second, int max_behind)
    : freq_(std::max<uint64_t>(ticks_per_second, 1)),
      rate_(uint64_t(std::max(steps_per_second, 1))),
      cap_(freq_ * uint64_t(std::max(max_behind, 1))),
      last_(now) {}

bool StepClock::step_due(uint64_t now) {
    // A clock read out of order (never, from a monotonic one) counts as no time.
    const uint64_t elapsed = now > last_ ? now - last_ : 0;
    last_ = std::max(now, last_);
    // Saturates rather than wraps however long the stall.
    pending_ = elapsed > cap_ / rate_ ? cap_ : std::min(cap_, pending_ + elapsed * rate_);
    if (pending_ < freq_) return false;
    pending_ -= freq_;
    return true;
}

uint64_t StepClock::ticks_to_next() const {
    if (pending_ >= freq_) return 0;
    return (freq_ - pending_ + rate_ - 1) / rate_;
}

void run_paced(Engine& engine, const std::function<bool()>& stop, const std::function<void()>& before_step) {
    InputDevices& input = *engine.runtime().input;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    StepClock clock(freq, SDL_GetPerformanceCounter());
    bool running = true;
    auto handle = [&](const SDL_Event& e) {
        if (e.type == SDL_QUIT) running = false;
        input.handle_event(e);
    };
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (!running || (stop && stop())) return;
        if (clock.step_due(SDL_GetPerformanceCounter())) {
            if (before_step) before_step();
            engine.step();
            continue;
        }
        // Asleep until the step is due or an event comes; waking up to a millisecond
        // late costs nothing, as the clock counts the time the step was due from.
        const uint64_t ms = std::min<uint64_t>((clock.ticks_to_next() * 1000 + freq - 1) / freq, 100);
        if (SDL_WaitEventTimeout(&e, int(std::max<uint64_t>(ms, 1)))) handle(e);
    }
}

}  // namespace tb
