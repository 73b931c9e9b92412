#pragma once
// Every icon is asked for by a key: an icon record's id, "!" + a picture path, or "!" + a sheet path
// + ":" + a sprite name. Answers, a missing one included, are cached for the whole run, so each
// missing or malformed icon is reported once.
#include <filesystem>
#include <map>
#include <string>

#include "engine/Sprite.h"

namespace UI {

enum class SpriteMeshType { Tight, FullRect };

class SpriteHelper {
  public:
    // The sprite of key, or null; never throws for a missing icon.
    static qe::SpritePtr Load(const std::string& opath);
    // Whether key resolves to a sprite (a key cached as missing does not).
    static bool Exist(const std::string& opath);
    // A sprite over a whole picture file on disk (pivot at the bottom left), or null.
    static qe::SpritePtr LoadExternalSprite(const std::filesystem::path& filePath, float pixelsPerUnit,
                                            SpriteMeshType spriteType = SpriteMeshType::Tight);
    static qe::SpritePtr LoadExternalTexture(const std::filesystem::path& filePath);

    // Keys answered so far (tests; the cache is never cleared by the game).
    static const std::map<std::string, qe::SpritePtr>& Cache();
    static void ClearCacheForTests();

  private:
    // The icon name replaced by its path and the leading "!" taken off (with the warning for none).
    static std::string Resolve(const std::string& opath, bool warn);
};

}  // namespace UI
