// The one random generator of the game: seedable, identical on every machine.
#pragma once
#include <cstdint>
#include <initializer_list>

namespace tb {

class Random {
public:
    explicit Random(uint64_t seed = 1) { seed_with(seed); }
    void seed_with(uint64_t seed);
    uint64_t next_u64();
    double unit();  // [0, 1)
    double random(double n) { return unit() * n; }
    double random_range(double lo, double hi) { return lo + unit() * (hi - lo); }
    int irandom(int n);  // 0..n inclusive
    uint64_t seed() const { return seed_; }

private:
    uint64_t s_[4] = {};
    uint64_t seed_ = 1;
};

}  // namespace tb
