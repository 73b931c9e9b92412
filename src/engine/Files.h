#pragma once
// Plain file access for the engine and the game. Reads return nothing on failure; writes are atomic,
// so a crash or a full disk never leaves a half-written file in place of a good one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Seam.h"

namespace qe {

class Files {
  public:
    // The whole file as text, a leading UTF-8 byte order mark removed.
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    static bool IsDirectory(const std::filesystem::path& path);
    // Names (not paths), sorted; empty when the folder does not exist. Hidden entries are skipped.
    static std::vector<std::string> ListSubdirectories(const std::filesystem::path& path);
    static std::vector<std::string> ListFiles(const std::filesystem::path& path);

    // Writes a temporary file in the same folder, syncs it and renames it over `path` (the folder is
    // created if needed). On failure the old file is untouched, the error is logged and false returned.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
    // The same with the file's text in pieces, written one after the other.
    static bool WriteAtomic(const std::filesystem::path& path, std::span<const std::string_view> pieces);

    // For tests: asked after the temporary file is written and before the rename; true makes the
    // write fail there, as a crash at that moment would. qm::Compose installs NeverFail.
    static Seam<bool(const std::filesystem::path&)>& FailBeforeRename();
    static bool NeverFail(const std::filesystem::path&) { return false; }

    static std::string_view StripBom(std::string_view text);
};

}  // namespace qe
