/*
 * Turns picture files, encoded bytes and raw pixels into sprites, each naming a texture and the
 * rectangle of it to show. Load, LoadSheet and White ask a process-wide cache first and store what
 * they get, failures included; LoadFile, FromBytes and FromPixels build a new sprite on each call.
 * Textures come from the App's backend, so that must be available before anything is loaded.
 */
#include "engine/Sprite.h"

#include <map>
#include <sstream>

#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace qe {

namespace {
struct Cache {
    std::map<std::string, SpritePtr> sprites;
    std::map<std::string, SpriteSheetPtr> sheets;
    std::map<int, SpritePtr> white;
};
Cache& C() {
    static Cache c;
    return c;
}

SpritePtr WholeTexture(TextureId texture, float ppu, Vec2 pivot, std::string name) {
    // An empty texture id becomes a null sprite, which lets the loaders below pass the backend's
    // result straight in.
    if (!texture) return nullptr;
    Vec2i size = App::Get().GetBackend().TextureSize(texture);
    auto s = std::make_shared<Sprite>();
    s->texture = texture;
    s->rect = {0, 0, size.x, size.y};
    s->pixelsPerUnit = ppu;
    s->pivot = pivot;
    s->name = std::move(name);
    return s;
}
}  // namespace

// Names may repeat in a sheet; the first in file order wins, and CountNamed tells how many there
// are.
SpritePtr SpriteSheet::Get(std::string_view name) const {
    for (auto& s : sprites_)
        if (s->name == name) return s;
    return nullptr;
}

int SpriteSheet::CountNamed(std::string_view name) const {
    int n = 0;
    for (auto& s : sprites_) n += s->name == name;
    return n;
}

// Bad lines are reported and skipped while the rest is kept, so the result is never null but may
// hold no sprites.
std::shared_ptr<SpriteSheet> SpriteSheet::Build(TextureId texture, Vec2i size, std::string_view rects,
                                                const std::string& path, float ppu) {
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->path_ = path;
    std::istringstream in{std::string(rects)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline splits at '\n' only. Without this, a blank line in a CRLF file would hold a lone
        // '\r' and be reported as malformed.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        std::string name, extra;
        int x, y, w, h;
        // Reading extra succeeds only if something follows the height, so "a 0 0 8 8 9" is
        // rejected.
        if (!(fields >> name >> x >> y >> w >> h) || (fields >> extra) || w <= 0 || h <= 0) {
            Log::Warning("Sprite sheet " + path + ":" + std::to_string(number) + ": expected \"name x y w h\"");
            continue;
        }
        // Keep rects inside the picture so a typo cannot read outside the texture.
        int x0 = std::clamp(x, 0, size.x), y0 = std::clamp(y, 0, size.y);
        // In a picture 64 wide, x = -4 with w = 16 is cut to 0..12 and kept with a warning.
        int x1 = std::clamp(x + w, 0, size.x), y1 = std::clamp(y + h, 0, size.y);
        if (x1 - x0 != w || y1 - y0 != h)
            Log::Warning("Sprite sheet " + path + ":" + std::to_string(number) + ": " + name +
                         " reaches outside the picture");
        // A rect wholly outside collapses: x = 70, w = 8 in a width of 64 gives 64..64 and is
        // dropped.
        if (x1 <= x0 || y1 <= y0) continue;
        auto s = std::make_shared<Sprite>();
        s->texture = texture;
        s->rect = {x0, y0, x1 - x0, y1 - y0};
        s->pixelsPerUnit = ppu;
        s->name = name;
        sheet->sprites_.push_back(std::move(s));
    }
    return sheet;
}

SpritePtr Sprites::Load(const std::string& resPath) {
    auto& cache = C().sprites;
    if (auto it = cache.find(resPath); it != cache.end()) return it->second;
    SpritePtr sprite;
    if (auto file = Resources::Resolve(resPath, {".png"})) {
        std::string name = std::filesystem::path(resPath).filename().string();
        sprite = WholeTexture(App::Get().GetBackend().LoadTexture(*file), 32, {0.5f, 0.5f}, name);
    }
    // A null result is stored too, so a missing picture is not looked for again until ClearCache.
    cache[resPath] = sprite;
    return sprite;
}

bool Sprites::Exists(const std::string& resPath) { return Load(resPath) != nullptr; }

SpriteSheetPtr Sprites::LoadSheet(const std::string& resPath) {
    auto& cache = C().sheets;
    if (auto it = cache.find(resPath); it != cache.end()) return it->second;
    SpriteSheetPtr sheet;
    auto png = Resources::Resolve(resPath + ".png", {});
    auto txt = Resources::Resolve(resPath + ".txt", {});
    // The sheet stays null unless both files resolve, the texture loads and the text can be read.
    if (png && txt) {
        Backend& b = App::Get().GetBackend();
        if (TextureId t = b.LoadTexture(*png))
            if (auto text = Files::ReadText(*txt)) sheet = SpriteSheet::Build(t, b.TextureSize(t), *text, resPath);
    }
    cache[resPath] = sheet;
    return sheet;
}

SpritePtr Sprites::LoadFile(const std::filesystem::path& file, float ppu, Vec2 pivot) {
    return WholeTexture(App::Get().GetBackend().LoadTexture(file), ppu, pivot, file.stem().string());
}

SpritePtr Sprites::FromBytes(const std::string& bytes, float ppu, Vec2 pivot) {
    return WholeTexture(App::Get().GetBackend().LoadTextureFromBytes(bytes, "image bytes"), ppu, pivot, "");
}

SpritePtr Sprites::FromPixels(int width, int height, const std::vector<uint8_t>& rgba, float ppu) {
    return WholeTexture(App::Get().GetBackend().CreateTexture(width, height, rgba), ppu, {0.5f, 0.5f}, "");
}

SpritePtr Sprites::White(int size) {
    auto& cache = C().white;
    if (auto it = cache.find(size); it != cache.end()) return it->second;
    // Four bytes per pixel, all 255, make opaque white. Using the size as pixels per unit makes
    // every such sprite one unit wide: 8 pixels / 8 = 1. The size_t cast comes first so that the
    // product is not computed in int.
    SpritePtr s = FromPixels(size, size, std::vector<uint8_t>(size_t(size) * size * 4, 255), float(size));
    cache[size] = s;
    return s;
}

namespace {
// Kept apart from Cache because ClearCache replaces that whole struct, which would set a counter
// inside it back to 0.
unsigned& TheGeneration() {
    static unsigned generation = 0;
    return generation;
}
}  // namespace

void Sprites::ClearCache() {
    // Drops only the cache's own references; sprites held elsewhere live on, and their holders can
    // compare Generation() to learn that they should load again.
    C() = Cache();
    ++TheGeneration();
}

unsigned Sprites::Generation() { return TheGeneration(); }

}  // namespace qe
