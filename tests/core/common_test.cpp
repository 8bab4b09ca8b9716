/*
 * Checks the core helpers for timing, creating instances, finding collisions and playing sounds.
 * The timers read globals().time, which the test sets by hand, while creation and collision work
 * on a fresh CoreFixture world. The sound test adds a mixer that it advances step by step, so
 * playback positions follow from the number of steps.
 */
#include <gtest/gtest.h>
#include "core/common.h"
#include "core/globals.h"
#include "core_fixture.h"
#include "platform/audio.h"

using namespace tb;
using namespace tb::test;

TEST(Timers, LessTimeAndNumTimeFollowTheStepClock) {
    CoreFixture f;
    struct Case {
        double period, arg;
        std::vector<int> first;
    };  // values at time 0, 1, 2 ...
    // less_time holds while the time modulo the period is below the argument: with 4 and 2, times
    // 0 and 1 give true, 2 and 3 false, and 4 starts over.
    const Case less[] = {{3, 1, {1, 0, 0, 1, 0, 0, 1}}, {4, 2, {1, 1, 0, 0, 1, 1, 0, 0}}};
    // num_time divides the time within the period by the argument and drops the fraction: with 8
    // and 2, time 5 gives 2. With 6 and 4 the last value is cut short, as 1 lasts just for times 4
    // and 5.
    const Case num[] = {{8, 2, {0, 0, 1, 1, 2, 2, 3, 3, 0, 0}}, {6, 4, {0, 0, 0, 0, 1, 1, 0, 0}}};
    for (const Case& c : less)
        for (size_t t = 0; t < c.first.size(); ++t) {
            globals().time = double(t);
            EXPECT_EQ(less_time(c.period, c.arg), bool(c.first[t])) << c.period << "," << c.arg << " at " << t;
        }
    for (const Case& c : num)
        for (size_t t = 0; t < c.first.size(); ++t) {
            globals().time = double(t);
            EXPECT_EQ(num_time(c.period, c.arg), c.first[t]) << c.period << "," << c.arg << " at " << t;
        }
    // While the clock stands still (a pause), so do they, however many steps pass.
    globals().time = 7;
    // At time 7 this is false, since 7 is not below 6. Counting the 30 steps as well would give
    // 37, which is 1 modulo 12, and turn it true.
    const bool lit = less_time(12, 6);
    const int frame = num_time(10, 2);
    for (int i = 0; i < 30; ++i) f.w().step();
    EXPECT_EQ(less_time(12, 6), lit);
    EXPECT_EQ(num_time(10, 2), frame);
}

TEST(Create, RunsCreateBeforeReturningAndStartsAtDepthZero) {
    CoreFixture f;
    Instance* p = create(5, 6, n_plat);
    EXPECT_EQ(p->depth, 10);  // its own Create ran
    EXPECT_EQ(p->x, 5);
    EXPECT_EQ(p->y, 6);
    Instance* s = create(0, 0, n_bullet_e);  // no Create of its own
    EXPECT_EQ(s->depth, 0);
    // The typed form needs no number and yields the object named by TestShot's object_name.
    TestShot* typed = create<TestShot>(1, 2);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->object_index, n_bullet_e);
    EXPECT_THROW(create(0, 0, 999), RunnerError);
}

TEST(CollRect, FirstTouchingInstanceOrNoneAndNeverTheCaller) {
    CoreFixture f;
    Instance* a = f.wall(100, 100);
    Instance* b = f.wall(116, 100);
    EXPECT_EQ(coll_rect(*a, 110, 110, 120, 120, n_wall), b);  // a is the caller
    // Wall a starts at 100 and is 16 wide, so its last pixel column is 115, where the rectangle
    // begins.
    EXPECT_EQ(coll_rect(*b, 115, 110, 116, 120, n_wall), a);  // edges touch
    EXPECT_EQ(coll_rect(*b, 132, 100, 140, 120, n_wall), nullptr);
    EXPECT_EQ(coll_rect(*b, 0, 0, 500, 500, a->id), a);   // an instance
    EXPECT_EQ(coll_rect(*b, 0, 0, 500, 500, n_plat), a);  // a parent reaches its children
}

namespace {
SoundAsset tone(int number, const std::string& name) {
    SoundAsset s;
    s.number = number;
    s.name = name;
    s.samples.assign(size_t(s.rate) * 2, 0.1f);  // one second, stereo
    return s;
}
}  // namespace

TEST(Sound, PlaySoundRestartsInsteadOfOverlapping) {
    // Declared before the fixture, so it is destroyed after it and the pointer in f.rt stays valid
    // throughout.
    Mixer mixer;  // headless: advanced by steps
    CoreFixture f;
    f.rt.mixer = &mixer;
    put(f.assets.sounds, tone(3, "snd_punch"));
    put(f.assets.sounds, tone(4, "snd_jump"));
    play_sound(3, 1);
    // 30 steps give half a second, so a step is a sixtieth of one; the 61 steps further down
    // outlast the one-second tone.
    for (int i = 0; i < 30; ++i) mixer.advance_step();
    EXPECT_NEAR(audio_sound_get_track_position(3), 0.5, 0.01);
    play_sound(3, 1);
    EXPECT_EQ(mixer.voice_count(), 1);
    EXPECT_NEAR(audio_sound_get_track_position(3), 0, 1e-9);
    play_sound(4, 2);  // another sound plays beside it
    EXPECT_EQ(mixer.voice_count(), 2);
    for (int i = 0; i < 61; ++i) mixer.advance_step();
    EXPECT_FALSE(audio_is_playing(3));  // not looped
    play_sound_loop(4, 2);
    for (int i = 0; i < 200; ++i) mixer.advance_step();
    EXPECT_TRUE(audio_is_playing(4));
    EXPECT_EQ(mixer.voice_count(), 1);
}
