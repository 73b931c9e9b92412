/*
 * Picks one whole place name from a single list; nothing is joined to it.
 */
#include "names/TownNameGenerators.h"
#include "names/words/VikingWords.h"

namespace Names {

std::string VikingTownNameGenerator::Gen(const std::string&) const { return std::string(getRndA(VikingWords::places)); }

}  // namespace Names
