#include "library/TextHelper.h"
#include "names/TownNameGenerators.h"
#include "names/words/FantasyWords.h"

namespace Names {

std::string FantasyTownNameGenerator::Gen(const std::string&) const {
    std::string_view word = getRndA(FantasyWords::words);
    // Redrawn so a name never repeats one text, as "Stonestone" would.
    std::string_view ending = getRndA(FantasyWords::endings);
    while (ending == word) ending = getRndA(FantasyWords::endings);
    return Tools::TextHelper::Cap(std::string(word) + std::string(ending));
}

}  // namespace Names
