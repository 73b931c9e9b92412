/*
 * Turns a relative resource path into a file under the root folder in two stages. Relative judges
 * the text of the path alone; Resolve then tries the candidate names on disk and has Inside
 * compare the real locations, which catches links.
 */
#include "engine/Resources.h"

#include <mutex>

#include "engine/Files.h"
#include "engine/Log.h"

namespace qe {
namespace fs = std::filesystem;

namespace {

// Guards RootPath; Root returns a copy, so callers work on without the lock.
std::mutex rootMutex;
fs::path& RootPath() {
    static fs::path root = ".";
    return root;
}

// The relative path inside the root, or nothing when resPath is not a plain relative path.
std::optional<fs::path> Relative(std::string_view resPath) {
    std::string text(resPath);
    for (char& c : text)
        if (c == '\\') c = '/';  // mod authors on other systems write back slashes
    // A null character would end the path early in system calls, which would then open another
    // name than the one checked here.
    if (text.empty() || text.front() == '/' || text.find('\0') != std::string::npos) return std::nullopt;
    fs::path rel(text);
    // Whole parts are compared: "a/../b" is refused, "a..b" is not.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return rel;
}

bool Inside(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    // For the root /data/game, the file /data/game/Text/a.txt uses up every root part and is
    // inside, while /data/game2/a.txt differs at the last one. A root with a trailing slash ends
    // in an empty part, which the second test allows.
    auto [rootEnd, fileIt] = std::mismatch(r.begin(), r.end(), f.begin(), f.end());
    return rootEnd == r.end() || (std::next(rootEnd) == r.end() && rootEnd->empty());
}

}  // namespace

void Resources::SetRoot(const fs::path& root) {
    std::lock_guard lock(rootMutex);
    RootPath() = root;
}

fs::path Resources::Root() {
    std::lock_guard lock(rootMutex);
    return RootPath();
}

const std::vector<std::string>& Resources::TextExtensions() {
    static const std::vector<std::string> exts = {".txt", ".csv", ".ini", ".md"};
    return exts;
}

std::optional<fs::path> Resources::Resolve(std::string_view resPath, const std::vector<std::string>& exts) {
    auto rel = Relative(resPath);
    if (!rel) {
        Log::Warning("refused resource path '" + std::string(resPath) + "': it must stay inside the data folder");
        return std::nullopt;
    }
    fs::path root = Root();
    fs::path base = root / *rel;
    std::vector<fs::path> candidates = {base};
    // The extension is added, not swapped: "Names.v2" is tried as "Names.v2.txt".
    for (const auto& ext : exts) candidates.push_back(fs::path(base.string() + ext));
    for (const auto& candidate : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) continue;
        // A symbolic link may still point outside.
        if (!Inside(root, candidate)) {
            Log::Warning("refused resource path '" + std::string(resPath) + "': it leads outside the data folder");
            return std::nullopt;
        }
        return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::Text(std::string_view resPath) {
    auto file = Resolve(resPath, TextExtensions());
    if (!file) return std::nullopt;
    return Files::ReadText(*file);
}

}  // namespace qe
