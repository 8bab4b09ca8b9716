// The last stage of the mix: a look-ahead peak limiter on the summed voices.
//
// The sum is delayed by `lookahead` frames so that the gain can ramp down
// before a peak arrives: each frame's required gain (ceiling / peak, or 1) is
// held over the ramp's length and averaged over it, so the ramp is smooth and
// still reaches the required gain by the time its frame leaves the delay. Once
// the peaks are gone the gain returns towards unity with a slower, exponential
// release. While the peaks stay at or under the ceiling the gain is exactly 1
// and the samples pass through unchanged, only delayed.
#pragma once
#include <array>

namespace tb {

class Limiter {
public:
    static constexpr double ceiling = 0.98;              // the loudest sample it lets out
    static constexpr int attack_frames = 88;             // the ramp down: 2 ms at 44.1 kHz
    static constexpr int lookahead = attack_frames - 1;  // the delay it adds, in frames
    static constexpr double release_ms = 80;             // time constant of the return to 1

    explicit Limiter(int rate);

    // Stereo frames, interleaved, limited in place; both sides share one gain.
    void process(float* frames, int count);
    double gain() const { return gain_; }  // the gain of the last frame let out

private:
    double next_gain(double need);

    double release_ = 0;                        // share of the way back to unity per frame
    std::array<double, attack_frames> need_{};  // required gains of the newest frames
    std::array<double, attack_frames> held_{};  // the held envelope over the ramp
    std::array<std::array<float, 2>, attack_frames> delay_{};
    int pos_ = 0;
    int needing_ = 0, holding_ = 0;  // entries below 1 in need_ / held_
    double envelope_ = 1;
    double gain_ = 1;
};

}  // namespace tb
