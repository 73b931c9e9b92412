/*
 * Treats each sub-folder of the mods folder as a mod and keeps an integer flag per folder name in
 * the preferences, so the disk decides what is installed and the flags only filter that list.
 */
#include "engine/ModHost.h"

#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"

namespace qe {

std::vector<std::filesystem::path> ModHost::InstalledMods() {
    std::filesystem::path dir = Paths::ModsDir();
    std::vector<std::filesystem::path> mods;
    for (const auto& name : Files::ListSubdirectories(dir)) mods.push_back(dir / name);
    return mods;
}

std::vector<std::filesystem::path> ModHost::EnabledMods() {
    std::vector<std::filesystem::path> mods;
    for (auto& mod : InstalledMods())
        if (IsEnabled(mod.filename().string())) mods.push_back(std::move(mod));
    return mods;
}

bool ModHost::IsEnabled(const std::string& id) { return Prefs::GetInt(PrefKey(id), 0) != 0; }

void ModHost::SetEnabled(const std::string& id, bool enabled) {
    Prefs::SetInt(PrefKey(id), enabled ? 1 : 0);
    // SetInt changes memory only, so without this the choice would be lost at exit.
    Prefs::Save();
}

}  // namespace qe
