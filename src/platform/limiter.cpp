#include "platform/limiter.h"

#include <algorithm>
#include <cmath>

namespace tb {
namespace {

// The release aims a little above unity so that it arrives at exactly 1 in a
// finite time instead of creeping towards it for ever.
constexpr double release_target = 1.01;

}  // namespace

Limiter::Limiter(int rate) {
    need_.fill(1);
    held_.fill(1);
    const double frames = release_ms / 1000.0 * std::max(rate, 1);
    release_ = 1 - std::exp(-1 / frames);
}

double Limiter::next_gain(double need) {
    // need_: the newest attack_frames required gains; their minimum holds a peak
    // for the whole ramp, so every frame the average below spans is covered.
    needing_ += int(need < 1) - int(need_[size_t(pos_)] < 1);
    need_[size_t(pos_)] = need;
    double held = 1;
    if (needing_ > 0) held = *std::min_element(need_.begin(), need_.end());

    envelope_ = std::min({held, 1.0, envelope_ + (release_target - envelope_) * release_});

    holding_ += int(envelope_ < 1) - int(held_[size_t(pos_)] < 1);
    held_[size_t(pos_)] = envelope_;
    if (holding_ == 0) return 1;
    double sum = 0;
    for (double h : held_) sum += h;
    return sum / attack_frames;
}

void Limiter::process(float* frames, int count) {
    for (int i = 0; i < count; ++i) {
        float* f = frames + size_t(i) * 2;
        const double peak = std::max(std::fabs(f[0]), std::fabs(f[1]));
        // A frame that is not a number asks for silence rather than poisoning the gain.
        const double need = peak <= ceiling ? 1.0 : std::isfinite(peak) ? ceiling / peak : 0.0;
        gain_ = next_gain(need);
        // The ring holds the newest attack_frames frames; the oldest of them goes out.
        delay_[size_t(pos_)] = {f[0], f[1]};
        pos_ = (pos_ + 1) % attack_frames;
        const auto& out = delay_[size_t(pos_)];
        if (gain_ == 1) {
            f[0] = out[0];
            f[1] = out[1];
        } else {
            f[0] = float(out[0] * gain_);
            f[1] = float(out[1] * gain_);
        }
    }
}

}  // namespace tb
