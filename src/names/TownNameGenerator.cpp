#include "names/TownNameGenerators.h"

#include "library/LClass.h"

#include <array>

namespace Names {

namespace {
// Stand-ins for when no class registry is built (tools, tests). The styles hold nothing but their
// keys, so these name exactly as the registry's own instances do.
const UnderWaterTownNameGenerator underwater;
const GhostTownNameGenerator ghost;
const DwarfTownNameGenerator dwarf;
const ElfTownNameGenerator elf;
const SkyTownNameGenerator sky;
const OrcTownNameGenerator orc;
const SteamTownNameGenerator steam;
const FantasyTownNameGenerator fantasy;
const VikingTownNameGenerator viking;
const std::array<const BaseNameGenerator*, 9> styles{&underwater, &ghost, &dwarf,   &elf,   &sky,
                                                     &orc,        &steam, &fantasy, &viking};
const std::array<std::string_view, 9> keys{underwater.id, ghost.id, dwarf.id,   elf.id,   sky.id,
                                           orc.id,        steam.id, fantasy.id, viking.id};
}  // namespace

std::string TownNameGenerator::Gen(const std::string& include) const {
    std::string_view key = getRndA(keys);
    // Through the registry, so the style is whatever it holds under the key.
    if (Libraries::LClass::s) return Libraries::LClass::s->NameGenerator(std::string(key), include);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return styles[i]->Gen(include);
    return {};  // not reached: the key was drawn from keys
}

}  // namespace Names
