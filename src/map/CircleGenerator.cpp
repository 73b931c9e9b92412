/*
 * Lists the valid fields around a position, step by step, from a fixed table of offsets. Gen adds
 * the centre, then each step's kind chooses the helper that mirrors its offset to four or eight
 * fields; Add drops invalid positions, so a list can be shorter than the table suggests.
 */
#include "map/CircleGenerator.h"

namespace UI {

using Tools::KVector;

void CircleGenerator::Add(const KVector& pos, std::vector<KVector>& list) {
    if (pos.Valid()) list.push_back(pos);
}

void CircleGenerator::AddRadial(const KVector& p, int r, std::vector<KVector>& list) {
    Add(p.DiffX(-r), list);
    Add(p.DiffX(r), list);
    Add(p.DiffY(-r), list);
    Add(p.DiffY(r), list);
}

void CircleGenerator::AddCorner(const KVector& p, int r, std::vector<KVector>& list) {
    Add(p.Diff(-r, -r, 0), list);
    Add(p.Diff(r, -r, 0), list);
    Add(p.Diff(-r, r, 0), list);
    Add(p.Diff(r, r, 0), list);
}

void CircleGenerator::AddSpringer(const KVector& p, int a, int b, std::vector<KVector>& list) {
    Add(p.Diff(-a, -b, 0), list);
    Add(p.Diff(a, -b, 0), list);
    Add(p.Diff(-a, b, 0), list);
    Add(p.Diff(a, b, 0), list);
    Add(p.Diff(-b, -a, 0), list);
    Add(p.Diff(b, -a, 0), list);
    Add(p.Diff(-b, a, 0), list);
    Add(p.Diff(b, a, 0), list);
}

std::vector<KVector> CircleGenerator::Gen(const KVector& pos, int radius) {
    std::vector<KVector> list;
    Add(pos, list);
    // One entry per ring step; kind 0 radial, 1 corner, 2 springer.
    struct Step {
        int kind, a, b;
    };
    // The order is not by distance: step 8 adds the fields 4 away in a straight line before step 9
    // adds those at 3 and 2, about 3.6 away. With radius 2 the list holds at most 1 + 4 + 4 = 9
    // fields.
    static constexpr Step steps[] = {
        {0, 1, 0}, {1, 1, 0}, {0, 2, 0}, {2, 2, 1}, {0, 3, 0}, {1, 2, 0}, {2, 3, 1}, {0, 4, 0}, {2, 3, 2}, {2, 4, 1},
        {1, 3, 0}, {2, 4, 2}, {0, 5, 0}, {2, 5, 1}, {2, 4, 3}, {1, 4, 0}, {2, 5, 2}, {2, 5, 3}, {0, 6, 0},
    };
    for (int k = 1; k <= radius && k <= 19; ++k) {
        const Step& s = steps[k - 1];
        if (s.kind == 0)
            AddRadial(pos, s.a, list);
        else if (s.kind == 1)
            AddCorner(pos, s.a, list);
        else
            AddSpringer(pos, s.a, s.b, list);
    }
    return list;
}

}  // namespace UI
