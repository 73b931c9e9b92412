/*
 * Joins one initial, one middle and one ending as they stand; a space comes from the ending.
 */
#include "names/TownNameGenerators.h"
#include "names/words/DwarfWords.h"

namespace Names {

std::string DwarfTownNameGenerator::Gen(const std::string&) const {
    std::string name(getRndA(DwarfWords::initials));
    name += getRndA(DwarfWords::middles);
    name += getRndA(DwarfWords::endings);
    return name;
}

}  // namespace Names
