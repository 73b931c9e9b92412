/*
 * Draws one chosen overlay onto the overlay tiles of the shown level. ShowOverlay notes the id,
 * clears those tiles and runs the object looked up under the id; Run then visits the fields and
 * calls SetTile for those the player sees. Area overlays also hand themselves to the tile drawing
 * as its data source, so they keep the terrain and the current position between calls.
 */
#include "map/overlays/Overlays.h"

#include "library/overlays/Overlay.h"
#include "library/terrain/TerrainMgmt.h"
#include "map/GameMap.h"
#include "map/GameMapData.h"
#include "map/MapClassTables.h"
#include "map/MapContext.h"
#include "map/MapOverlay.h"
#include "map/MapWorld.h"
#include "map/ResourceOverlayIcons.h"

namespace Classes::Overlays {

using namespace Maps;

void BaseOverlay::Run(int player, TileMapConfig16& tile) {
    GameMap* map = MapContext::Map();
    if (!map) return;
    int level = map->view.ActiveLevel();
    IMapWorld& world = MapContext::World();
    for (int x = 0; x < MapContext::Width(); ++x)
        for (int y = 0; y < MapContext::Height(); ++y) {
            Tools::KVector pos(x, y, level);
            if (world.Visible(player, pos)) SetTile(tile, pos);
        }
}

void OwnerOverlay::SetTile(TileMapConfig16& tile, const Tools::KVector& pos) {
    std::string flag = MapContext::World().BuildingFlag(pos);
    if (flag.empty()) return;
    // The layer has two cells per field each way: field (3, 2) puts its flag in cell (7, 4).
    tile.Layer().SetCell(2 * pos.x + 1, 2 * pos.y, GameMapTools::Current().GetTile(flag));
}

void AreaOverlay::Run(int player, TileMapConfig16& tile) {
    _frontier = &Libraries::Terrains::TerrainLib().Get("frontier");
    BaseOverlay::Run(player, tile);
}

void AreaOverlay::SetTile(TileMapConfig16& tile, const Tools::KVector& pos) {
    // Set before the draw, because At gets only x and y to go by and takes the level from here.
    _pos = pos;
    int owner = OwnerAt(pos);
    if (owner < 0) return;
    tile.SetTile(*this, CellPos{pos.x, pos.y, 0}, _frontier, false, OwnerColor(owner));
}

int AreaOverlay::At(CellPos pos, bool) const { return OwnerAt(Tools::KVector(pos.x, pos.y, _pos.level)); }

int BoundaryOverlay::OwnerAt(const Tools::KVector& pos) const {
    IMapWorld& world = MapContext::World();
    int index = world.TownOverlayHighest("boundary", pos);
    // The lookup gives an index, which is turned into the town's id; -1 marks a field without a
    // keeper, which SetTile skips.
    return index < 0 ? -1 : world.TownId(index);
}
Color BoundaryOverlay::OwnerColor(int owner) const { return MapContext::World().TownColor(owner); }

int FrontierOverlay::OwnerAt(const Tools::KVector& pos) const {
    IMapWorld& world = MapContext::World();
    int index = MapOverlay::Highest(world.PlayerOverlays(), "frontier", pos);
    return index < 0 ? -1 : world.PlayerId(index);
}
Color FrontierOverlay::OwnerColor(int owner) const { return MapContext::World().PlayerColor(owner); }

void ResOverlay::SetTile(TileMapConfig16& tile, const Tools::KVector& pos) {
    IMapWorld& world = MapContext::World();
    MapOverlay* own = world.PlayerOverlay(world.ActivePlayer());
    // Being visible is not enough: the active player's own overlay must also hold a value other
    // than 0 here.
    if (!own || own->Get("res", pos) == 0) return;
    GameMapData* data = MapContext::Data();
    auto keys = data->Level(pos.level).ResGenKey(pos.x, pos.y);
    if (!keys) return;
    int q = 0;
    for (const std::string& key : *keys) {
        int amount = data->ResGen(pos, key);
        if (amount == 0) continue;
        std::string icon = ResourceOverlayIcon(key, amount);
        // A deposit below its first threshold has no picture and leaves its quarter to the next.
        if (icon.empty()) continue;
        // q fills the field's four cells row by row: the fourth icon (q = 3) of field (2, 1) lands
        // in cell (5, 3). Further deposits are left out.
        tile.Layer().SetCell(2 * pos.x + (q % 2), 2 * pos.y + (q / 2), GameMapTools::Current().GetTile(icon));
        if (++q == 4) break;
    }
}

}  // namespace Classes::Overlays

namespace Maps {

// ---- choosing an overlay ----

void MapOverlay::ShowOverlay(const std::string& id) {
    GameMap* map = MapContext::Map();
    if (!map) return;
    map->shownOverlay = id;
    GameMapLevel& level = map->Level(map->view.ActiveLevel());
    if (!level.overlay) return;
    // Overlays write only where they have something to show, so the former picture has to go
    // first.
    for (int x = 0; x < MapContext::Width(); ++x)
        for (int y = 0; y < MapContext::Height(); ++y) level.overlay->SetTile(x, y, nullptr);
    if (id.empty()) return;
    OverlayRun(Libraries::Overlays::OverlayLib()[id]).Run(MapContext::World().ActivePlayer(), *level.overlay);
}

void MapOverlay::ViewOverlay(const std::string& id) {
    IMapWorld& world = MapContext::World();
    world.SetPlayerOption(world.ActivePlayer(), "overlay", id);
    ShowOverlay(id);
}

}  // namespace Maps
