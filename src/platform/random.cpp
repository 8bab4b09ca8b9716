/*
 * Expands a seed into generator state and draws integers and fractions from it; equal seeds and
 * calls give equal sequences.
 */
#include "platform/random.h"

namespace tb {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }
}  // namespace

void Random::seed_with(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    for (auto& s : s_) s = splitmix(x);
}

// xoshiro256**
uint64_t Random::next_u64() {
    uint64_t result = rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

// The top 53 bits scaled by 2^-53, so 1 is never reached.
double Random::unit() { return double(next_u64() >> 11) * (1.0 / 9007199254740992.0); }

int Random::irandom(int n) {
    // Returns without a draw, leaving the sequence where it was.
    if (n <= 0) return 0;
    return int(unit() * (n + 1));
}

}  // namespace tb
