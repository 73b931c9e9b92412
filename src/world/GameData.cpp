#include "world/GameData.h"

#include <algorithm>

#include "library/BuildingUnitRecords.h"
#include "library/Errors.h"
#include "library/L.h"
#include "library/terrain/TerrainMgmt.h"
#include "world/Info.h"
#include "world/SaveCheck.h"
#include "world/SideBySide.h"

namespace Game {

void GameData::RemoveRecord(std::vector<std::shared_ptr<MapElements::BuildingUnitData>>& list,
                            const MapElements::BuildingUnitData* record) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == record; });
    if (it != list.end()) list.erase(it);
}

namespace {

using Records = std::vector<std::shared_ptr<MapElements::BuildingUnitData>>;

// The type record of an element in the library, or none.
const Libraries::Buildings::BaseDataBuildingUnit* TypeOf(const Libraries::L* lib, bool units, const std::string& id) {
    if (!lib) return nullptr;
    if (units) return lib->units && lib->units->ContainsKey(id) ? &(*lib->units)[id] : nullptr;
    return lib->buildings && lib->buildings->ContainsKey(id) ? &(*lib->buildings)[id] : nullptr;
}

void ReadRecord(const nlohmann::json& e, MapElements::BuildingUnitData& d, const Libraries::L* lib, bool units) {
    std::string type = e.is_object() && e.contains("type") && e["type"].is_string() ? e["type"].get<std::string>() : "";
    auto* t = TypeOf(lib, units, type);
    // An element whose type the library lacks stays in the game, though it is not placed (the load
    // tells its owner); what it does not store is read as nothing, and it is saved whole from then on.
    static const Libraries::Buildings::BaseDataBuildingUnit none = [] {
        Libraries::Buildings::BaseDataBuildingUnit r;
        r.hp = r.ap = r.visibilityRange = 0;
        return r;
    }();
    if (!t && e.is_object() && !e.contains("action")) t = &none;
    MapElements::LoadAgainst(e, d, t);
}

void ReadRecords(const nlohmann::json& j, Records& list, const Libraries::L* lib, bool units) {
    list.clear();
    if (!j.is_array())
        throw Tools::FormatError(std::string("The ") + (units ? "units" : "buildings") + " are not a list");
    list.resize(j.size());
    // The elements only read the save, the library and the loaded notifications, so a large game's
    // are read in parts side by side.
    ForEachSideBySide(j.size(), 2048, [&](size_t i) {
        auto d = std::make_shared<MapElements::BuildingUnitData>();
        ReadRecord(j[i], *d, lib, units);
        list[i] = std::move(d);
    });
}

// A mod may give a terrain another number than the map was made with; slots are never cleared, so the
// game reads the old number still. The records alone do not tell that, so the save keeps the table.
nlohmann::json TerrainNumbers(const Libraries::L* lib) {
    nlohmann::json out = nlohmann::json::array();
    if (!lib || !lib->terrains) return out;
    for (int n = 0; n < Libraries::Terrains::TerrainMgmt::Slots; ++n)
        if (auto* t = lib->terrains->ids[static_cast<size_t>(n)]; t && t->defaultTile != n) out.push_back({n, t->id});
    return out;
}

void RestoreTerrainNumbers(const nlohmann::json& j, const Libraries::L* lib) {
    auto it = j.find("terrainNumbers");
    if (it == j.end() || !lib || !lib->terrains) return;
    auto& terrains = *lib->terrains;
    for (auto& e : *it) {
        int n = e.at(0).get<int>();
        std::string id = e.at(1).get<std::string>();
        if (n < 0 || n >= Libraries::Terrains::TerrainMgmt::Slots || !terrains.ContainsKey(id))
            throw Tools::FormatError("the terrain number " + std::to_string(n) + " stands for the terrain " + id +
                                     ", which the saved library lacks");
        terrains.ids[static_cast<size_t>(n)] = &terrains.Get(id);
    }
}

}  // namespace

GameDataSaver::GameDataSaver(const GameData& g, const Libraries::L* lib, bool partsAsText)
    : g_(g), lib_(lib), partsAsText_(partsAsText), stage_(partsAsText ? 1 : 0) {
    auto outer = InfoTable::Aside();
    InfoTable::BeginSave();
    infos_ = InfoTable::Aside();
    InfoTable::Back(std::move(outer));
    out_ = {{"round", g.round},
            {"name", g.name},
            {"map", Maps::SavedHead(g.map)},
            {"players", Players::SavedHead(g.players)},
            {"towns", Towns::SavedHead(g.towns)},
            {"units", nlohmann::json::array()},
            {"buildings", nlohmann::json::array()},
            {"features", g.features},
            {"modi", g.modi}};
    if (auto numbers = TerrainNumbers(lib); !numbers.empty()) out_["terrainNumbers"] = std::move(numbers);
}

GameDataSaver::~GameDataSaver() = default;

// One part: a level, a player, a town or a unit or building; false when none is left.
bool GameDataSaver::TakePart() {
    for (;; ++stage_, next_ = 0) {
        switch (stage_) {
        case 0:
            if (next_ < g_.map.levels.size()) {
                out_["map"]["levels"].push_back(g_.map.levels[next_++]);
                return true;
            }
            break;
        case 1:
            if (next_ < g_.players.players.size()) {
                out_["players"]["players"].push_back(*g_.players.players[next_++]);
                return true;
            }
            break;
        case 2:
            if (next_ < g_.towns.towns.size()) {
                out_["towns"]["towns"].push_back(*g_.towns.towns[next_++]);
                return true;
            }
            break;
        case 3:
        case 4: {
            const bool units = stage_ == 3;
            auto& list = units ? g_.units : g_.buildings;
            const char* key = units ? "units" : "buildings";
            if (next_ < list.size()) {
                auto& r = *list[next_++];
                auto saved = lib_ ? MapElements::SaveAgainst(r, TypeOf(lib_, units, r.type)) : nlohmann::json(r);
                if (!partsAsText_) {
                    out_[key].push_back(std::move(saved));
                    return true;
                }
                // Dumped at once: a large game's tens of thousands of small trees are freed while they
                // are fresh, by the thread that made them.
                CheckSavedNumbers(saved);
                auto& text = texts_[key];
                text += text.empty() ? "[" : ",";
                text += saved.dump();
                return true;
            }
            if (partsAsText_) {
                auto& text = texts_[key];
                text += text.empty() ? "[]" : "]";
                out_[key] = nullptr;
            }
            break;
        }
        case 5:
            if (partsAsText_) {
                texts_["infos"] = InfoTable::EndSaveText();
                out_["infos"] = nullptr;
            } else {
                out_["infos"] = InfoTable::EndSave();
            }
            ++stage_;
            return true;
        default: return false;
        }
    }
}

bool GameDataSaver::Step(std::chrono::steady_clock::duration budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    auto outer = InfoTable::Aside();
    InfoTable::Back(std::move(infos_));
    bool more = true;
    try {
        while ((more = TakePart()) && std::chrono::steady_clock::now() < until) {
        }
    } catch (...) {
        infos_ = InfoTable::Aside();
        InfoTable::Back(std::move(outer));
        throw;
    }
    infos_ = InfoTable::Aside();
    InfoTable::Back(std::move(outer));
    return more;
}

nlohmann::json GameDataSaver::Take() { return std::move(out_); }

nlohmann::json SaveGameData(const GameData& g, const Libraries::L* lib) {
    GameDataSaver saver(g, lib);
    while (saver.Step(std::chrono::hours(1))) {
    }
    return saver.Take();
}

std::unique_ptr<GameData> LoadGameData(const nlohmann::json& j, const Libraries::L* lib) {
    if (!j.is_object()) throw Tools::FormatError("The game is not a record");
    auto g = std::make_unique<GameData>();
    RestoreTerrainNumbers(j, lib);
    InfoTable::BeginLoad(j.at("infos"));
    try {
        j.at("round").get_to(g->round);
        j.at("name").get_to(g->name);
        j.at("map").get_to(g->map);
        j.at("players").get_to(g->players);
        j.at("towns").get_to(g->towns);
        ReadRecords(j.at("units"), g->units, lib, true);
        ReadRecords(j.at("buildings"), g->buildings, lib, false);
        j.at("features").get_to(g->features);
        j.at("modi").get_to(g->modi);
    } catch (...) {
        InfoTable::EndLoad();
        throw;
    }
    InfoTable::EndLoad();
    if (g->round < 0) throw Tools::FormatError("The round " + std::to_string(g->round) + " is negative");
    return g;
}

}  // namespace Game
