#pragma once
// Sprites: a rectangle of a texture with a pivot and a pixels-per-unit scale. Loaded by resource path
// ("Icons/logo" -> Icons/logo.png) or from a sprite sheet: a PNG plus a text file of the same name
// (".txt") with one line per sprite, "name x y w h" in pixels from the image's top left; empty lines
// and lines starting with '#' are skipped. Both are cached per path.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/Geometry.h"

namespace qe {

struct Sprite {
    TextureId texture = 0;
    RectI rect;                // in texture pixels
    Vec2 pivot{0.5f, 0.5f};    // 0..1 from the bottom left of the rect
    float pixelsPerUnit = 32;  // 32 pixels = one field
    std::string name;

    Vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    Vec2i PixelSize() const { return {rect.w, rect.h}; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

class SpriteSheet {
  public:
    // All sprites of the sheet in file order (names may repeat).
    const std::vector<SpritePtr>& All() const { return sprites_; }
    // The first sprite of that name, or nullptr.
    SpritePtr Get(std::string_view name) const;
    int CountNamed(std::string_view name) const;
    const std::string& Path() const { return path_; }

    // Parses the rect list; malformed lines are logged and skipped; rects outside the picture are clamped.
    static std::shared_ptr<SpriteSheet> Build(TextureId texture, Vec2i textureSize, std::string_view rects,
                                              const std::string& pathForLog, float pixelsPerUnit = 32);

  private:
    std::string path_;
    std::vector<SpritePtr> sprites_;
};
using SpriteSheetPtr = std::shared_ptr<const SpriteSheet>;

class Sprites {
  public:
    // The sprite of a PNG resource covering the whole picture; nullptr when it is missing (cached too).
    static SpritePtr Load(const std::string& resPath);
    static bool Exists(const std::string& resPath);
    // A sheet resource: resPath.png with resPath.txt; nullptr when either is missing.
    static SpriteSheetPtr LoadSheet(const std::string& resPath);
    // A picture file anywhere on disk (mod folders), not cached; nullptr when unreadable.
    static SpritePtr LoadFile(const std::filesystem::path& file, float pixelsPerUnit = 32, Vec2 pivot = {0.5f, 0.5f});
    // A picture from PNG bytes.
    static SpritePtr FromBytes(const std::string& bytes, float pixelsPerUnit = 32, Vec2 pivot = {0.5f, 0.5f});
    // A picture from RGBA pixels (generated art, solid colour tiles).
    static SpritePtr FromPixels(int width, int height, const std::vector<uint8_t>& rgba, float pixelsPerUnit = 32);
    // A plain white square of size pixels, for rectangles tinted by colour.
    static SpritePtr White(int size = 32);
    // Forgets the cache (textures stay with the backend); done when the backend changes.
    static void ClearCache();
    // Counts the clears, so a cache of sprites kept elsewhere knows its textures may be gone.
    static unsigned Generation();
};

}  // namespace qe
