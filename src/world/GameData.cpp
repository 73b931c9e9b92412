#include "world/GameData.h"

#include <algorithm>

#include "library/BuildingUnitRecords.h"
#include "library/Errors.h"
#include "library/L.h"
#include "world/Info.h"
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

nlohmann::json SaveRecords(const Records& list, const Libraries::L* lib, bool units) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& r : list) out.push_back(lib ? MapElements::SaveAgainst(*r, TypeOf(lib, units, r->type)) : nlohmann::json(*r));
    return out;
}

void ReadRecord(const nlohmann::json& e, size_t i, MapElements::BuildingUnitData& d, const Libraries::L* lib, bool units) {
    std::string type = e.is_object() && e.contains("type") && e["type"].is_string() ? e["type"].get<std::string>() : "";
    auto* t = TypeOf(lib, units, type);
    // Without its record a compact element can not be completed.
    if (!t && e.is_object() && !e.contains("action"))
        throw Tools::FormatError(std::string("the ") + (units ? "unit " : "building ") + std::to_string(i) + " (" + type +
                                 ") names the " + (units ? "unit" : "building") + " type " + type +
                                 ", which the saved library lacks");
    MapElements::LoadAgainst(e, d, t);
}

void ReadRecords(const nlohmann::json& j, Records& list, const Libraries::L* lib, bool units) {
    list.clear();
    if (!j.is_array()) throw Tools::FormatError(std::string("The ") + (units ? "units" : "buildings") + " are not a list");
    list.resize(j.size());
    // The elements only read the save, the library and the loaded notifications, so a large game's
    // are read in parts side by side.
    ForEachSideBySide(j.size(), 2048, [&](size_t i) {
        auto d = std::make_shared<MapElements::BuildingUnitData>();
        ReadRecord(j[i], i, *d, lib, units);
        list[i] = std::move(d);
    });
}

}  // namespace

nlohmann::json SaveGameData(const GameData& g, const Libraries::L* lib) {
    InfoTable::BeginSave();
    nlohmann::json j;
    try {
        j = {{"round", g.round},
             {"name", g.name},
             {"map", g.map},
             {"players", g.players},
             {"towns", g.towns},
             {"units", SaveRecords(g.units, lib, true)},
             {"buildings", SaveRecords(g.buildings, lib, false)},
             {"features", g.features},
             {"modi", g.modi}};
    } catch (...) {
        InfoTable::EndSave();
        throw;
    }
    j["infos"] = InfoTable::EndSave();
    return j;
}

std::unique_ptr<GameData> LoadGameData(const nlohmann::json& j, const Libraries::L* lib) {
    if (!j.is_object()) throw Tools::FormatError("The game is not a record");
    auto g = std::make_unique<GameData>();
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
