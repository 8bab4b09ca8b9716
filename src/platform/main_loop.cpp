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
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const double step_ticks = double(freq) / 60.0;
    double pending = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            input.handle_event(e);
        }
        if (stop && stop()) running = false;
        const Uint64 now = SDL_GetPerformanceCounter();
        pending += double(now - last);
        last = now;
        // Never more than a few steps to catch up after a stall.
        if (pending > step_ticks * 5) pending = step_ticks * 5;
        if (pending >= step_ticks && running) {
            if (before_step) before_step();
            engine.step();
            pending -= step_ticks;
        } else {
            const double wait_ms = (step_ticks - pending) * 1000.0 / double(freq);
            if (wait_ms > 1.5) SDL_Delay(Uint32(wait_ms - 1));
        }
    }
}

}  // namespace tb
