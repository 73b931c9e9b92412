#include "names/TownNameGenerators.h"

#include <algorithm>
#include <array>

namespace Names {

std::string TownNameGenerator::Gen(const std::string& include) const {
    // The styles hold nothing but their keys, so these instances name exactly as the registry's do.
    static const UnderWaterTownNameGenerator underwater;
    static const GhostTownNameGenerator ghost;
    static const DwarfTownNameGenerator dwarf;
    static const ElfTownNameGenerator elf;
    static const SkyTownNameGenerator sky;
    static const OrcTownNameGenerator orc;
    static const SteamTownNameGenerator steam;
    static const FantasyTownNameGenerator fantasy;
    static const VikingTownNameGenerator viking;
    static const std::array<const BaseNameGenerator*, 9> styles{&underwater, &ghost, &dwarf, &elf,    &sky,
                                                                &orc,        &steam, &fantasy, &viking};
    static constexpr std::string_view keys[] = {"underwater", "ghost", "dwarf",   "elf",   "sky",
                                                "orc",        "steam", "fantasy", "viking"};
    std::string_view key = getRndA(keys);
    return styles[static_cast<std::size_t>(std::find(std::begin(keys), std::end(keys), key) - std::begin(keys))]
        ->Gen(include);
}

}  // namespace Names
