#pragma once
// Leader names for players: a title and what it rules, such as "Chancellor of Trade".
#include "library/BaseNameGenerator.h"

namespace Names {

class UnitNameGenerator : public BaseNameGenerator {
  public:
    UnitNameGenerator() : BaseNameGenerator("unit") {}
    // A non-empty include follows the name after one space.
    std::string Gen(const std::string& include) const override;
    // The name for a roll from 0 to 8: 0 to 2 a ruler, 3 to 6 an office holder, 7 and 8 a cleric.
    static std::string Compose(int roll, const std::string& include);
};

}  // namespace Names
