#pragma once
// The built-in data folder (set by the app from --data) addressed by relative resource paths
// such as "Text/Names" or "Sprites/Units/knight". A path that would leave the folder is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qe {

class Resources {
  public:
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();

    // The file for resPath: the exact name if it is a file, else resPath + each extension in order.
    // Refuses (with a warning) empty, absolute and ".." paths and anything resolving outside the root.
    static std::optional<std::filesystem::path> Resolve(std::string_view resPath, const std::vector<std::string>& exts);
    // Text of resPath, extension resolved among .txt, .csv, .ini, .md; byte order mark stripped.
    static std::optional<std::string> Text(std::string_view resPath);

    static const std::vector<std::string>& TextExtensions();
};

}  // namespace qe
