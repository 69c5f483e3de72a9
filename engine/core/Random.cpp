/*
 * Expands one seed into two state words and draws numbers from them, so equal seeds and equal
 * calls give equal results.
 */
#include "Random.h"

namespace bloom {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t s = seed;
    // The mixing maps distinct inputs to distinct outputs, so the two words cannot both be zero, a
    // state Next would never leave.
    state_[0] = SplitMix(s);
    state_[1] = SplitMix(s);
}

uint64_t Random::Next() {
    // xorshift128+: small, fast and good enough for gameplay.
    uint64_t s1 = state_[0];
    const uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return state_[1] + s0;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing, so the stream does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The widest span, 4294967295, does not fit an int, hence the 64-bit arithmetic.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    return int(int64_t(minInclusive) + int64_t(Next() % span));
}

float Random::Value() { return float(Next() >> 40) / float((1ull << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Random& Random::Global() {
    static Random stream;
    return stream;
}

}  // namespace bloom
