#pragma once
// A uniform pick from a non-empty list, through the game's one random source.
#include <vector>

#include "engine/Random.h"

namespace Tools {

template <class T> class KRandom {
  public:
    static const T& Rand(const std::vector<T>& list) {
        return list[static_cast<size_t>(qe::Random::Range(0, static_cast<int>(list.size())))];
    }
};

}  // namespace Tools
