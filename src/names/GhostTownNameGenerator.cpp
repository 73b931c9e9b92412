#include "library/TextHelper.h"
#include "names/TownNameGenerators.h"
#include "names/words/GhostWords.h"

namespace Names {

std::string GhostTownNameGenerator::Gen(const std::string&) const {
    std::string_view first = getRndA(GhostWords::firstParts);
    // Some texts stand in both lists; "Moormoor" would read as a stutter. The lists always hold other
    // endings, so this ends.
    std::string_view ending = getRndA(GhostWords::endings);
    while (ending == first) ending = getRndA(GhostWords::endings);
    return Tools::TextHelper::Cap(std::string(first) + std::string(ending));
}

}  // namespace Names
