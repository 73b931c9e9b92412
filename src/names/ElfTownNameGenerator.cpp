/*
 * Joins a capitalised first part and a lower-case ending as they stand, such as "Copperwick".
 */
#include "names/TownNameGenerators.h"
#include "names/words/ElfWords.h"

namespace Names {

std::string ElfTownNameGenerator::Gen(const std::string&) const {
    std::string name(getRndA(ElfWords::firstParts));
    name += getRndA(ElfWords::endings);
    return name;
}

}  // namespace Names
