/*
 * Keeps the running map's data, the map on screen and the world as process-wide state, and answers
 * size and range questions from the data pointer. The map pointers are only borrowed: setting or
 * resetting them deletes nothing. It also holds the text form of colors and the fallback behaviour
 * of a world, which Reset installs again.
 */
#include "map/MapContext.h"

#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "library/KVector.h"
#include "map/GameMapData.h"
#include "map/MapOverlay.h"
#include "map/MapWorld.h"

namespace Maps {

namespace {
GameMapData* gData = nullptr;
GameMap* gMap = nullptr;
struct RunningMapBounds : Tools::FieldBounds {
    bool Inside(int x, int y) const override { return MapContext::Valid(x, y); }
};
}  // namespace

// The one shared object stores no size; it asks Valid on each call, so it follows a later SetData
// or Reset by itself.
Tools::FieldBounds& MapContext::Bounds() {
    static RunningMapBounds bounds;
    return bounds;
}

GameMapData* MapContext::Data() { return gData; }
void MapContext::SetData(GameMapData* data) { gData = data; }
GameMap* MapContext::Map() { return gMap; }
void MapContext::SetMap(GameMap* map) { gMap = map; }
qe::Seam<IMapWorld>& MapContext::WorldSeam() {
    static qe::Seam<IMapWorld> seam("Maps::MapContext::World");
    return seam;
}
IMapWorld& MapContext::World() { return WorldSeam().Get(); }
int MapContext::Width() { return gData ? gData->width : 0; }
int MapContext::Height() { return gData ? gData->height : 0; }
bool MapContext::Valid(int x, int y) { return gData && x >= 0 && y >= 0 && x < gData->width && y < gData->height; }
void MapContext::Reset() {
    gData = nullptr;
    gMap = nullptr;
    WorldSeam().Exchange(&NoGameWorld::Shared());
}

namespace {
void AppendThreeDecimals(std::string& out, float v) {
    // Formatting a float with printf is slow; whole thousandths give the same text.
    double scaled = static_cast<double>(v) * 1000.0;
    // Infinities, NaN and very large values would not fit the integer rounding below, so they take
    // the printf path.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e15) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.3f", v);
        out += buf;
        return;
    }
    long long q = std::llround(scaled);
    // The sign is written apart because q / 1000 loses it for small values: -0.0004 rounds to q =
    // 0 but still gives "-0.000", as printf does.
    if (q < 0 || (q == 0 && std::signbit(v))) out += '-';
    unsigned long long u = q < 0 ? 0ULL - static_cast<unsigned long long>(q) : static_cast<unsigned long long>(q);
    // For -1.5, u is 1500: the whole part is "1" and the digits are 5, 0, 0, giving "-1.500".
    out += std::to_string(u / 1000);
    char frac[5] = {'.', char('0' + u / 100 % 10), char('0' + u / 10 % 10), char('0' + u % 10), 0};
    out += frac;
}
}  // namespace

void Color::AppendTo(std::string& out) const {
    out += "RGBA(";
    AppendThreeDecimals(out, r);
    out += ", ";
    AppendThreeDecimals(out, g);
    out += ", ";
    AppendThreeDecimals(out, b);
    out += ", ";
    AppendThreeDecimals(out, a);
    out += ')';
}

std::string Color::ToString() const {
    std::string out;
    AppendTo(out);
    return out;
}

// Text of another length or without the leading # gives white. "#FF8000" gives 1, 128/255 and 0,
// with alpha fixed at 1.
Color Color::FromHex(const std::string& hex) {
    unsigned v = 0;
    if (hex.size() != 7 || hex[0] != '#' || std::sscanf(hex.c_str() + 1, "%6x", &v) != 1) return White();
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1};
}

void NoGameWorld::MoveCostsModified(int player, int level, int height, std::vector<int>& costs) const {
    MoveCostsByField(*this, player, level, height, costs);
}

void NoGameWorld::ShowPanelMessageError(const std::string& text) { qe::Log::Warning(text); }

NoGameWorld& NoGameWorld::Shared() {
    static NoGameWorld world;
    return world;
}

// The list runs column by column, so with height 10 entry 23 is field (2, 3). Entries of 0 are
// left alone and never reach the world's cost rule.
void MoveCostsByField(const IMapWorld& world, int player, int level, int height, std::vector<int>& costs) {
    for (size_t i = 0; i < costs.size(); ++i)
        if (costs[i] != 0)
            costs[i] = world.MoveCostModified(
                player, costs[i], Tools::KVector(static_cast<int>(i) / height, static_cast<int>(i) % height, level));
}

// The list is ordered by player slot, not by id, so each slot is translated with PlayerId before
// comparing. No match gives null.
MapOverlay* IMapWorld::PlayerOverlay(int playerId) const {
    auto all = PlayerOverlays();
    for (size_t i = 0; i < all.size(); ++i)
        if (PlayerId(static_cast<int>(i)) == playerId) return all[i];
    return nullptr;
}

}  // namespace Maps
