#include "library/terrain/DataTerrain.h"

#include <charconv>

#include "engine/Log.h"
#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "library/GameContext.h"
#include "library/T.h"
#include "library/terrain/MovementLookup.h"
#include "library/terrain/TerrainMgmt.h"
#include "map/GameMapData.h"
#include "map/MapContext.h"
#include "map/MapOverlay.h"
#include "map/MapWorld.h"
#include "map/Tiles.h"
#include "map/pathfinding/MapPathFinding.h"
#include "library/PanelBuilder.h"

namespace Libraries::Terrains {

namespace {
std::string CostText(int cost) {
    return cost != 0 ? T("terrainPassableAP", cost) : T("terrainPassableNot");
}
}  // namespace

int DataTerrain::MoveCost(const std::string& movementId) const {
    if (const int* own = movement.Find(movementId)) return *own;
    for (const MovementType& m : Movements())
        if (m.id == movementId) return m.def;
    throw Tools::MissingMemberError("Can not find " + movementId + " in movement");
}

bool DataTerrain::Passable() const {
    for (const MovementType& m : Movements()) {
        const int* own = movement.Find(m.id);
        if ((own ? *own : m.def) > 0) return true;
    }
    return false;
}

std::pair<int, int> DataTerrain::ResRange(const std::string& resId) const {
    const std::string* entry = res.Find(resId);
    if (!entry) return {0, 0};
    std::string range = entry->substr(0, entry->find(';'));
    size_t dash = range.find('-', 1);  // a leading '-' belongs to the number
    if (dash == std::string::npos)
        throw Tools::FormatError("The deposit " + resId + " of " + id + " has no range: " + *entry);
    return {Tools::ConvertHelper::Int(range.substr(0, dash)), Tools::ConvertHelper::Int(range.substr(dash + 1))};
}

bool DataTerrain::HasChancePart(const std::string& resId) const {
    const std::string* entry = res.Find(resId);
    return entry && entry->find(';') != std::string::npos;
}

int DataTerrain::ResChance(const std::string& resId) const {
    const std::string* entry = res.Find(resId);
    if (!entry) return 0;
    size_t cut = entry->find(';');
    if (cut == std::string::npos) return 0;
    std::string chance = entry->substr(cut + 1);
    if (!chance.empty() && chance.back() == '%') chance.pop_back();
    auto value = Tools::ConvertHelper::ParseInt(chance);
    if (!value) {
        qe::Log::Error("Can not parse the chance " + *entry + " of " + resId + " for terrain " + id);
        return 0;
    }
    return *value;
}

std::string DataTerrain::TilePath(int part) const {
    std::string out;
    AppendTilePath(part, out);
    return out;
}

void DataTerrain::AppendTilePath(int part, std::string& out) const {
    char n[16];
    size_t len = static_cast<size_t>(std::to_chars(n, n + sizeof n, part).ptr - n);
    for (char c : Icon) {
        if (c == '4') out.append(n, len);
        else out += c;
    }
}

const ::Maps::Tile* DataTerrain::Tile(int part, ::Maps::Color color) const {
    auto& tools = ::Maps::GameMapTools::Current();
    ::Maps::Tile** kept = color == ::Maps::Color::White() ? tools.WhitePart(this, Icon, part) : nullptr;
    if (kept && *kept) {
        (*kept)->color = color;
        return *kept;
    }
    static std::string path;  // one buffer for every call
    path.clear();
    AppendTilePath(part, path);
    ::Maps::Tile* tile = tools.GetTile(path, color);
    if (kept) *kept = tile;
    tile->color = color;
    return tile;
}

void DataTerrain::ShowLexicon(UI::PanelBuilder& panel) { ShowLexicon(panel, nullptr, nullptr); }

void DataTerrain::ShowLexicon(UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    BaseData::ShowLexicon(panel);
    if (!winter.empty()) {
        DataTerrain& w = TerrainLib().Get(winter);
        panel.AddSubLabel(T("terrainPassableWinter"), w.Name(), w.Sprite());
    }
    panel.AddHeaderLabel(T("move"));
    int player = ::Maps::MapContext::World().ActivePlayer();
    for (const MovementType& m : Movements()) {
        int own = MoveCost(m.id);
        int atField = own;
        if (pos && ::Maps::MapContext::Data())
            if (::Maps::MapPathFinding* cache = ::Maps::PathCacheFor(pos->level))
                atField = cache->CostNode(player, m.id, *pos);
        panel.AddSubLabel(T(m.id), T("terrainPassable", CostText(atField),
                                     own != atField ? T("terrainPassableOrg", CostText(own)) : std::string()),
                          m.icon);
    }
    panel.AddModi(modi);
    ShowRes(panel, player, pos);
}

void DataTerrain::ShowRes(UI::PanelBuilder& panel, int player, const Tools::KVector* pos) {
    ::Maps::GameMapData* data = ::Maps::MapContext::Data();
    if (pos && data && player >= 0) {
        auto keys = data->Level(pos->level).ResGenKey(pos->x, pos->y);
        ::Maps::MapOverlay* overlay = ::Maps::MapContext::World().PlayerOverlay(player);
        if (keys && overlay && overlay->Get("res", *pos) == 1) {
            panel.AddHeaderLabel(T("res"));
            for (const std::string& key : *keys) {
                int amount = data->ResGen(*pos, key);
                if (GameContext::Get().Debug()) {
                    panel.AddHeaderLabel(key);
                    Tools::KVector at = *pos;
                    panel.AddInput(key, std::to_string(amount), [at, key](const std::string& text) {
                        auto value = Tools::ConvertHelper::ParseInt(text);
                        ::Maps::GameMapData* map = ::Maps::MapContext::Data();
                        if (!value || !map) return;
                        map->ResGenAdd(at, key, *value - map->ResGen(at, key));
                    });
                } else {
                    panel.AddImageLabel(T(key) + ": " + TerrainMgmt::GenDesc(amount), ::Maps::ResourceIcon(key));
                }
            }
            return;
        }
    }
    if (res.empty()) return;
    panel.AddHeaderLabel(T("resInclude"));
    for (auto& [key, entry] : res) {
        std::string text;
        int chance = ResChance(key);
        if (chance > 0) text += std::to_string(chance) + "% chance: ";
        auto [lo, hi] = ResRange(key);
        text += TerrainMgmt::GenDesc(lo) + "-" + TerrainMgmt::GenDesc(hi) + "x " + T(key);
        panel.AddImageLabel(text, ::Maps::ResourceIcon(key));
    }
}

}  // namespace Libraries::Terrains
