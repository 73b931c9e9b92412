#pragma once
// Paths that a mod names. Mods can be downloaded data, so a path must stay inside the mod's folder:
// not absolute, no "..", and no link that leads out of it (checked on the real paths).
#include <filesystem>
#include <optional>
#include <string>

namespace Tools {

// folder / relative when that stays inside folder; otherwise none, and why says how it leaves
// ("is an absolute path", "leaves the folder with ..", "is a link out of the folder").
std::optional<std::filesystem::path> InsideFolder(const std::filesystem::path& folder, const std::string& relative,
                                                  std::string* why = nullptr);

}  // namespace Tools
