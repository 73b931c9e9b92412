#include "library/BaseNameGenerator.h"

#include "engine/Random.h"

namespace Names {

qe::Seam<void(WordList, std::size_t)>& BaseNameGenerator::DrawProbe() {
    static qe::Seam<void(WordList, std::size_t)> seam("Names::BaseNameGenerator::DrawProbe");
    return seam;
}

std::string_view BaseNameGenerator::getRndA(WordList ary) {
    if (ary.empty()) return {};  // our lists never are, but a draw must not read past one
    return EntryAt(ary, static_cast<std::size_t>(qe::Random::Range(0, static_cast<int>(ary.size()))));
}

std::string_view BaseNameGenerator::EntryAt(WordList ary, std::size_t index) {
    DrawProbe()(ary, index);
    return ary[index];
}

}  // namespace Names
