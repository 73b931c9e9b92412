#include "library/BaseNameGenerator.h"

#include "engine/Random.h"

namespace Names {

namespace {
std::function<void(WordList, std::size_t)>& Probe() {
    static std::function<void(WordList, std::size_t)> probe;
    return probe;
}
}  // namespace

std::string_view BaseNameGenerator::getRndA(WordList ary) {
    if (ary.empty()) return {};  // our lists never are, but a draw must not read past one
    return EntryAt(ary, static_cast<std::size_t>(qe::Random::Range(0, static_cast<int>(ary.size()))));
}

std::string_view BaseNameGenerator::EntryAt(WordList ary, std::size_t index) {
    if (Probe()) Probe()(ary, index);
    return ary[index];
}

void BaseNameGenerator::SetDrawProbe(std::function<void(WordList, std::size_t)> probe) { Probe() = std::move(probe); }

}  // namespace Names
