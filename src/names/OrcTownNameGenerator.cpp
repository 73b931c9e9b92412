/*
 * Joins an initial, a middle and an ending from the orc lists, with nothing added between them.
 */
#include "names/TownNameGenerators.h"
#include "names/words/OrcWords.h"

namespace Names {

std::string OrcTownNameGenerator::Gen(const std::string&) const {
    std::string name(getRndA(OrcWords::initials));
    name += getRndA(OrcWords::middles);
    name += getRndA(OrcWords::endings);
    return name;
}

}  // namespace Names
