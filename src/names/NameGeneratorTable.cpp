#include "names/NameGeneratorTable.h"

#include "names/TownNameGenerators.h"

namespace Names {

namespace {
template <class T> std::pair<std::string, GeneratorFactory> Entry() {
    return {T().id, [] { return std::make_unique<T>(); }};
}
}  // namespace

const std::vector<std::pair<std::string, GeneratorFactory>>& GeneratorTable() {
    static const std::vector<std::pair<std::string, GeneratorFactory>> table{
        Entry<UnderWaterTownNameGenerator>(),
    };
    return table;
}

}  // namespace Names
