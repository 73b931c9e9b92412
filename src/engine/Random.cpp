#include "engine/Random.h"

namespace qe {

std::mt19937& Random::Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void Random::Seed(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Computed in 64 bits so Range(INT_MIN, INT_MAX) does not overflow.
    std::uniform_int_distribution<long long> dist(minInclusive, static_cast<long long>(maxExclusive) - 1);
    return static_cast<int>(dist(Engine()));
}

// One 32-bit draw over 2^32 is always below 1 (generate_canonical can round up to 1).
double Random::Value() { return Engine()() / 4294967296.0; }

}  // namespace qe
