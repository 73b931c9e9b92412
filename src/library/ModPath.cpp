/*
 * Joins a relative path to a folder after refusing it first by its text alone and then by where
 * its links really lead.
 */
#include "library/ModPath.h"

namespace Tools {

namespace fs = std::filesystem;

namespace {

// Compares whole path parts, not characters: "mods/ab" does not lie within "mods/a".
bool Within(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

}  // namespace

std::optional<fs::path> InsideFolder(const fs::path& folder, const std::string& relative, std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<fs::path> {
        if (why) *why = reason;
        return std::nullopt;
    };
    fs::path p(relative);
    if (relative.empty()) return fail("is empty");
    // Joining an absolute path would drop the folder altogether, so this is refused before the
    // join.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return fail("is an absolute path");
    // Any ".." part is refused, even in "a/../b", which would end up inside again.
    for (auto& part : p)
        if (part == "..") return fail("leaves the folder with ..");
    fs::path joined = folder / p;
    std::error_code ec;
    fs::path realFolder = fs::weakly_canonical(folder, ec);
    if (ec) return joined;
    // Parts that do not exist yet are kept as written, so a missing file can still pass.
    fs::path real = fs::weakly_canonical(joined, ec);
    if (ec == std::errc::too_many_symbolic_link_levels) return fail("is a link loop");
    if (ec || !Within(real, realFolder)) return fail("is a link out of the folder");
    return joined;
}

}  // namespace Tools
