#include "ui/start/SpriteHelper.h"

#include "engine/Log.h"
#include "library/L.h"
#include "library/LSys.h"
#include "library/SplitHelper.h"

namespace UI {

namespace {

std::map<std::string, qe::SpritePtr>& TheCache() {
    static std::map<std::string, qe::SpritePtr> cache;
    return cache;
}

// A picture that could not be read (a broken PNG in a mod) counts as missing.
qe::SpritePtr Usable(qe::SpritePtr s) {
    if (!s || s->texture == 0 || s->rect.w <= 0 || s->rect.h <= 0) return nullptr;
    return s;
}

// The single sprite of that name in the sheet, or null for none or several.
qe::SpritePtr FromSheet(const std::string& sheetPath, const std::string& name) {
    auto sheet = qe::Sprites::LoadSheet(sheetPath);
    if (!sheet || sheet->CountNamed(name) != 1) return nullptr;
    return Usable(sheet->Get(name));
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

const std::map<std::string, qe::SpritePtr>& SpriteHelper::Cache() { return TheCache(); }
void SpriteHelper::ClearCacheForTests() { TheCache().clear(); }

std::string SpriteHelper::Resolve(const std::string& opath, bool warn) {
    std::string path = opath;
    // During the first reading of the system library there is no game library yet: keys are paths.
    if (Libraries::L::b && Libraries::LSys::tem && Libraries::LSys::tem->icons &&
        Libraries::LSys::tem->icons->ContainsKey(opath))
        path = (*Libraries::LSys::tem->icons)[opath].Icon;
    if (!path.empty() && path[0] == '!') {
        path.erase(0, 1);
    } else if (warn) {
        qe::Log::Warning("Path " + path + " is wrong formatted");
    }
    return path;
}

qe::SpritePtr SpriteHelper::Load(const std::string& opath) {
    auto& cache = TheCache();
    if (auto it = cache.find(opath); it != cache.end()) return it->second;

    std::string path = Resolve(opath, true);
    qe::SpritePtr found;
    if (path.find(':') != std::string::npos) {
        auto parts = Tools::SplitHelper::SplitAll(path, ':');
        std::string sheet = parts.size() > 0 ? parts[0] : "";
        std::string name = parts.size() > 1 ? parts[1] : "";
        found = FromSheet(sheet, name);
        if (!found) {
            qe::Log::Warning("icon " + path + " is missing");
            found = FromSheet("Icons/" + sheet, name);
            if (!found) {
                qe::Log::Warning("icon " + path + " is missing");
                found = Usable(qe::Sprites::Load(sheet));
            }
        }
    } else {
        // Only a picture that is not there is reported: a warning on a working one is a false report.
        found = Usable(qe::Sprites::Load(path));
        if (!found && !EndsWith(path, "logo")) qe::Log::Warning("icon " + path + " looks broken");
    }
    cache[opath] = found;
    return found;
}

bool SpriteHelper::Exist(const std::string& opath) {
    auto& cache = TheCache();
    // A key cached as missing does not exist: frame animations stop at it instead of running on.
    if (auto it = cache.find(opath); it != cache.end()) return it->second != nullptr;
    std::string path = Resolve(opath, true);
    if (path.find(':') == std::string::npos) return Usable(qe::Sprites::Load(path)) != nullptr;
    auto parts = Tools::SplitHelper::SplitAll(path, ':');
    return FromSheet(parts[0], parts.size() > 1 ? parts[1] : "") != nullptr;
}

qe::SpritePtr SpriteHelper::LoadExternalTexture(const std::filesystem::path& filePath) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath, ec)) return nullptr;
    auto s = Usable(qe::Sprites::LoadFile(filePath, 100, {0, 0}));
    if (!s) qe::Log::Warning("The picture " + filePath.string() + " can not be read");
    return s;
}

qe::SpritePtr SpriteHelper::LoadExternalSprite(const std::filesystem::path& filePath, float pixelsPerUnit,
                                               SpriteMeshType) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath, ec)) return nullptr;
    auto s = Usable(qe::Sprites::LoadFile(filePath, pixelsPerUnit, {0, 0}));
    if (!s) qe::Log::Warning("The picture " + filePath.string() + " can not be read");
    return s;
}

}  // namespace UI
