#pragma once
// Local stand-in for the mod-hosting service: a mod is a folder under Paths::ModsDir(), its
// enabled flag lives in the preferences under "mod.<name>.enabled". Mods start disabled.
#include <filesystem>
#include <string>
#include <vector>

namespace qe {

class ModHost {
  public:
    // Installed mod folders, in name order.
    static std::vector<std::filesystem::path> InstalledMods();
    // Installed and enabled mod folders, in name order.
    static std::vector<std::filesystem::path> EnabledMods();
    static bool IsEnabled(const std::string& id);
    // Stores the flag and saves the preferences at once.
    static void SetEnabled(const std::string& id, bool enabled);
    static std::string PrefKey(const std::string& id) { return "mod." + id + ".enabled"; }
};

}  // namespace qe
