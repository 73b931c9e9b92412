#pragma once
// The fields "around" a position in a fixed ring order. Callers take the first suitable field,
// so the order below is part of the rules, not an approximation of distance.
#include <vector>

#include "library/KVector.h"

namespace UI {

class CircleGenerator {
  public:
    // The field itself, then the rings of steps 1..radius (steps beyond 19 add nothing); only valid fields.
    static std::vector<Tools::KVector> Gen(const Tools::KVector& pos, int radius);
    static void Add(const Tools::KVector& pos, std::vector<Tools::KVector>& list);
    static void AddRadial(const Tools::KVector& pos, int r, std::vector<Tools::KVector>& list);
    static void AddCorner(const Tools::KVector& pos, int r, std::vector<Tools::KVector>& list);
    static void AddSpringer(const Tools::KVector& pos, int a, int b, std::vector<Tools::KVector>& list);
};

}  // namespace UI
