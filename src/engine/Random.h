#pragma once
// The game's one source of randomness, so a seed reproduces a whole game.
#include <cstdint>
#include <random>

namespace qe {

class Random {
  public:
    static void Seed(uint32_t seed);
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A number in [0, 1).
    static double Value();
    static std::mt19937& Engine();
};

}  // namespace qe
