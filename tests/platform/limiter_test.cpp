// The limiter at the end of the mix: voices that sum over full scale come out
// under it with their shape kept, and quiet passages come out untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/limiter.h"

namespace tb {
namespace {

constexpr int rate = Mixer::output_rate;
constexpr int late = Limiter::lookahead;

// A stereo tone at the output rate, so the mixer adds its samples as they are.
SoundAsset tone(int number, double hz, double amplitude, double seconds) {
    SoundAsset s;
    s.number = number;
    s.rate = rate;
    s.channels = 2;
    const size_t frames = size_t(seconds * rate);
    for (size_t i = 0; i < frames; ++i) {
        const float v = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
        s.samples.push_back(v);
        s.samples.push_back(-v);
    }
    return s;
}

// What the voices add up to before the limiter, summed in the mixer's voice order.
struct Voice {
    const SoundAsset* sound;
    size_t from;
    bool loop;
};
float raw_sample(const std::vector<Voice>& voices, size_t frame, int side) {
    float sum = 0;
    for (const Voice& v : voices) {
        if (frame < v.from) continue;
        const size_t len = size_t(v.sound->frames()), f = frame - v.from;
        if (!v.loop && f >= len) continue;
        sum += v.sound->samples[(f % len) * 2 + size_t(side)];
    }
    return sum;
}

void mix_into(Mixer& m, std::vector<float>& out, size_t frames) {
    std::vector<float> buf(frames * 2);
    for (size_t done = 0; done < frames; done += 1024) {
        const int n = int(std::min<size_t>(1024, frames - done));
        m.mix(buf.data(), n);
        out.insert(out.end(), buf.begin(), buf.begin() + n * 2);
    }
}

TEST(Limiter, VoicesOverFullScaleComeOutUnderItAndQuietOnesBitForBit) {
    // Two quiet tones that peak under the ceiling throughout; a loud one joins
    // them for 0.3 s and takes the sum well over full scale.
    const SoundAsset a = tone(1, 220, 0.45, 1), b = tone(2, 331, 0.45, 1), loud = tone(3, 157, 0.9, 0.3);
    const size_t burst = size_t(rate / 2), burst_end = burst + size_t(loud.frames()), total = size_t(2.5 * rate);
    const std::vector<Voice> voices{{&a, 0, true}, {&b, 0, true}, {&loud, burst, false}};

    Mixer m;
    m.play(a, 0, true);
    m.play(b, 0, true);
    std::vector<float> out;
    mix_into(m, out, burst);
    m.play(loud, 0, false);
    mix_into(m, out, total - burst);

    float raw_peak = 0, out_peak = 0;
    size_t last_changed = 0, flat_tops = 0;
    for (size_t f = late; f < total; ++f) {
        const size_t in = f - late;
        for (int side = 0; side < 2; ++side) {
            const float x = raw_sample(voices, in, side), y = out[f * 2 + size_t(side)];
            raw_peak = std::max(raw_peak, std::fabs(x));
            out_peak = std::max(out_peak, std::fabs(y));
            if (std::memcmp(&x, &y, sizeof x) != 0) {
                // The gain starts down one look-ahead before the loud voice.
                ASSERT_GE(in + late, burst) << "the quiet passage before the loud voice is changed";
                last_changed = in;
            }
            if (std::fabs(y) > 0.9f && y == out[(f - 1) * 2 + size_t(side)]) ++flat_tops;
        }
    }
    ASSERT_GT(raw_peak, 1.5f) << "the fixture sums over full scale";
    EXPECT_LE(out_peak, Limiter::ceiling + 1e-6);
    EXPECT_LT(out_peak, 1.0f);
    EXPECT_GT(out_peak, 0.95f) << "brought down to the ceiling, not further";
    EXPECT_EQ(flat_tops, 0u) << "samples held flat at a level, as cutting makes them";
    // After the burst the gain releases slowly, then the quiet tones pass bit for bit again.
    const double release_ms = (double(last_changed) - double(burst_end)) * 1000 / rate;
    EXPECT_GT(release_ms, 20) << "the release is slower than the attack";
    EXPECT_LT(release_ms, 600);
}

// A jump from a quiet level to four times full scale: the gain ramps down over
// the attack, smoothly, and is where it must be when the loud frames come out.
TEST(Limiter, TheAttackRampsInSmallStepsAheadOfThePeak) {
    Limiter lim(rate);
    const int frames = 4 * Limiter::attack_frames;
    const int jump = Limiter::attack_frames;
    std::vector<float> buf(size_t(frames) * 2);
    for (int i = 0; i < frames; ++i) buf[size_t(i) * 2] = buf[size_t(i) * 2 + 1] = i < jump ? 0.5f : 4.0f;
    std::vector<double> gains;
    for (int i = 0; i < frames; ++i) {
        lim.process(&buf[size_t(i) * 2], 1);
        gains.push_back(lim.gain());
    }
    const double needed = Limiter::ceiling / 4;
    double largest_step = 0;
    for (int i = 1; i < frames; ++i) largest_step = std::max(largest_step, gains[size_t(i) - 1] - gains[size_t(i)]);
    EXPECT_LE(largest_step, (1 - needed) / Limiter::attack_frames + 1e-12);
    for (int i = 0; i < jump + late; ++i)
        EXPECT_FLOAT_EQ(buf[size_t(i) * 2], i < late ? 0.0f : 0.5f * float(gains[size_t(i)])) << i;
    EXPECT_EQ(gains[size_t(jump) - 1], 1) << "nothing loud yet";
    for (int i = jump + late; i < frames; ++i) {
        EXPECT_LE(buf[size_t(i) * 2], Limiter::ceiling + 1e-6) << i;
        EXPECT_NEAR(buf[size_t(i) * 2], Limiter::ceiling, 1e-6) << i;
    }
    // A frame that is not a number leaves the gain usable for what follows.
    float bad[2] = {NAN, 0.5f};
    lim.process(bad, 1);
    std::vector<float> after(size_t(rate) * 2, 0.25f);
    lim.process(after.data(), rate);
    EXPECT_EQ(lim.gain(), 1);
    EXPECT_EQ(after.back(), 0.25f);
}

}  // namespace
}  // namespace tb
