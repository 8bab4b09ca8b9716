#include <gtest/gtest.h>

#include <cstdint>

#include "platform/main_loop.h"

namespace tb {
namespace {

// Clocks whose tick rates divide by 60 and ones that do not: a nanosecond clock,
// SDL's usual ones, and a coarse one.
constexpr uint64_t tick_rates[] = {1000000000, 3579545, 10000000, 1000, 59};

// Read at every tick, or sleeping as told and waking a little late: over a minute the
// steps are 60 a second to the step, wherever the ticks fall.
TEST(StepClock, KeepsSixtyStepsASecondWithoutDrift) {
    for (uint64_t freq : tick_rates) {
        SCOPED_TRACE(freq);
        for (uint64_t late : {uint64_t(0), freq / 1000 + 1, freq / 250 + 1}) {
            SCOPED_TRACE(late);
            const uint64_t start = 123456789;
            StepClock clock(freq, start);
            uint64_t now = start, steps = 0;
            const uint64_t end = start + 60 * freq;
            while (now < end) {
                if (clock.step_due(now)) {
                    ++steps;
                    continue;
                }
                const uint64_t wait = clock.ticks_to_next();
                ASSERT_GT(wait, 0u);
                ASSERT_LE(wait, freq / 60 + 1);
                now = std::min(end, now + wait + late);
            }
            while (clock.step_due(end)) ++steps;
            EXPECT_EQ(steps, 3600u);
        }
    }
}

TEST(StepClock, WaitsExactlyUntilTheNextStepIsDue) {
    const uint64_t freq = 600;  // 10 ticks a step
    StepClock clock(freq, 0);
    EXPECT_FALSE(clock.step_due(3));
    EXPECT_EQ(clock.ticks_to_next(), 7u);
    EXPECT_FALSE(clock.step_due(9));
    EXPECT_EQ(clock.ticks_to_next(), 1u);
    EXPECT_TRUE(clock.step_due(10));
    EXPECT_FALSE(clock.step_due(10));
    EXPECT_EQ(clock.ticks_to_next(), 10u);
    // Woken 4 late for the step due at 20: the next is still due at 30, not 34.
    EXPECT_TRUE(clock.step_due(24));
    EXPECT_EQ(clock.ticks_to_next(), 6u);
    // A reading earlier than the last (never, from a steady clock) counts as no time.
    EXPECT_FALSE(clock.step_due(5));
    EXPECT_EQ(clock.ticks_to_next(), 6u);
    EXPECT_FALSE(clock.step_due(29));
    EXPECT_TRUE(clock.step_due(30));
}

// After a stall the game runs at most five steps back to back, then keeps time from
// there: a long stall is not made up, a short one is in full.
TEST(StepClock, CatchesUpAtMostFiveStepsAfterAStall) {
    const uint64_t freq = 1000000000;
    struct Case {
        uint64_t stall;  // ticks without a reading
        uint64_t due;    // steps run back to back at its end
    };
    const Case cases[] = {{freq * 2, 5},  {freq * 100000, 5}, {freq / 60 * 5, 4},
                          {freq / 20, 3}, {freq / 20 - 1, 2}, {UINT64_MAX / 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stall);
        StepClock clock(freq, 0);
        uint64_t steps = 0;
        while (clock.step_due(c.stall)) ++steps;
        EXPECT_EQ(steps, c.due);
        EXPECT_GT(clock.ticks_to_next(), 0u);
        if (c.due == 5) {
            // The backlog is gone: the next step is a whole step away.
            EXPECT_EQ(clock.ticks_to_next(), (freq + 59) / 60);
        }
    }
}

}  // namespace
}  // namespace tb
