/*
 * Pairs each generator's key with a factory that makes a new instance on every call, in one table
 * shared by all callers.
 */
#include "names/NameGeneratorTable.h"

#include "names/TownNameGenerators.h"
#include "names/UnitNameGenerator.h"

namespace Names {

namespace {
template <class T> std::pair<std::string, GeneratorFactory> Entry() {
    // The key is read from a throwaway instance, so it cannot differ from the one the class gives
    // itself.
    return {T().id, [] { return std::make_unique<T>(); }};
}
}  // namespace

const std::vector<std::pair<std::string, GeneratorFactory>>& GeneratorTable() {
    // Built on the first call and kept from then on, so the returned reference stays valid.
    static const std::vector<std::pair<std::string, GeneratorFactory>> table{
        Entry<UnderWaterTownNameGenerator>(), Entry<GhostTownNameGenerator>(),   Entry<DwarfTownNameGenerator>(),
        Entry<ElfTownNameGenerator>(),        Entry<SkyTownNameGenerator>(),     Entry<OrcTownNameGenerator>(),
        Entry<SteamTownNameGenerator>(),      Entry<FantasyTownNameGenerator>(), Entry<VikingTownNameGenerator>(),
        Entry<TownNameGenerator>(),           Entry<UnitNameGenerator>(),
    };
    return table;
}

}  // namespace Names
