// Seeded random numbers. The runtime holds one stream per run so that a seed
// and an input recording replay a run exactly.
#pragma once
#include <cstdint>

namespace bloom {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Seed() const { return seed_; }

    // Integer in [minInclusive, maxExclusive); max <= min gives min.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();

    // The run's shared stream, used by the game.
    static Random& Global();

private:
    uint64_t Next();
    uint64_t seed_ = 1;
    uint64_t state_[2] = {};
};

}  // namespace bloom
