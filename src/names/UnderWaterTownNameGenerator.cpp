/*
 * Joins a first part and an ending from the underwater lists, with nothing added between them.
 */
#include "names/TownNameGenerators.h"
#include "names/words/UnderWaterWords.h"

namespace Names {

std::string UnderWaterTownNameGenerator::Gen(const std::string&) const {
    std::string name(getRndA(UnderWaterWords::firstParts));
    name += getRndA(UnderWaterWords::endings);
    return name;
}

}  // namespace Names
