/*
 * Answers a terrain page's questions from the running map. Every method asks MapContext or the
 * level's path cache anew, as the class keeps no state of its own. Missing map data or a missing
 * cache yields no cost, and missing data, player or overlay yields no deposits.
 */
#include "map/MapTerrainField.h"

#include "library/ConvertHelper.h"
#include "library/GameContext.h"
#include "library/PanelBuilder.h"
#include "library/T.h"
#include "library/terrain/TerrainMgmt.h"
#include "map/GameMapData.h"
#include "map/MapContext.h"
#include "map/MapOverlay.h"
#include "map/MapWorld.h"
#include "map/Tiles.h"
#include "map/pathfinding/MapPathFinding.h"

namespace Maps {

int MapTerrainField::ActivePlayer() { return MapContext::World().ActivePlayer(); }

std::optional<int> MapTerrainField::CostAt(int player, const std::string& movement, const Tools::KVector& pos) {
    if (!MapContext::Data()) return std::nullopt;
    MapPathFinding* cache = PathCacheFor(pos.level);
    if (!cache) return std::nullopt;
    return cache->CostNode(player, movement, pos);
}

bool MapTerrainField::ShowDeposits(UI::PanelBuilder& panel, int player, const Tools::KVector& pos) {
    using Libraries::T;
    GameMapData* data = MapContext::Data();
    if (!data || player < 0) return false;
    auto keys = data->Level(pos.level).ResGenKey(pos.x, pos.y);
    // Deposits show only where this player's own overlay holds 1 for "res" on the field. Every
    // refusal comes before the first label, so a false return leaves the panel untouched.
    MapOverlay* overlay = MapContext::World().PlayerOverlay(player);
    // A dictionary whose every roll missed holds no deposit: the terrain's possible ones are shown.
    if (!keys || keys->empty() || !overlay || overlay->Get("res", pos) != 1) return false;
    panel.AddHeaderLabel(T("res"));
    for (const std::string& key : *keys) {
        int amount = data->ResGen(pos, key);
        if (Libraries::GameContext::Get().Debug()) {
            panel.AddHeaderLabel(key);
            // A copy, because pos is a reference that may be gone when the input callback runs
            // later.
            Tools::KVector at = pos;
            panel.AddInput(key, std::to_string(amount), [at, key](const std::string& text) {
                auto value = Tools::ConvertHelper::ParseInt(text);
                GameMapData* map = MapContext::Data();
                if (!value || !map) return;
                // ResGenAdd gets a difference: with 30 stored and 50 typed it is handed 20. The
                // stored amount is read again here, since it may have changed after the panel was
                // built.
                map->ResGenAdd(at, key, *value - map->ResGen(at, key));
            });
        } else {
            panel.AddImageLabel(T(key) + ": " + Libraries::Terrains::TerrainMgmt::GenDesc(amount), ResourceIcon(key));
        }
    }
    return true;
}

// The Maps:: prefix picks the free function; without it the method would call itself forever.
std::string MapTerrainField::ResourceIcon(const std::string& resId) { return Maps::ResourceIcon(resId); }

}  // namespace Maps
