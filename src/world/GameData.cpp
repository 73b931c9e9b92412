#include "world/GameData.h"

#include <algorithm>

#include "library/Errors.h"
#include "world/Info.h"

namespace Game {

void GameData::RemoveRecord(std::vector<std::shared_ptr<MapElements::BuildingUnitData>>& list,
                            const MapElements::BuildingUnitData* record) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == record; });
    if (it != list.end()) list.erase(it);
}

namespace {
nlohmann::json Records(const std::vector<std::shared_ptr<MapElements::BuildingUnitData>>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (auto& r : list) out.push_back(*r);
    return out;
}
void ReadRecords(const nlohmann::json& j, std::vector<std::shared_ptr<MapElements::BuildingUnitData>>& list) {
    list.clear();
    for (auto& e : j) list.push_back(std::make_shared<MapElements::BuildingUnitData>(e.get<MapElements::BuildingUnitData>()));
}
}  // namespace

nlohmann::json SaveGameData(const GameData& g) {
    InfoTable::BeginSave();
    nlohmann::json j;
    try {
        j = {{"round", g.round},
             {"name", g.name},
             {"map", g.map},
             {"players", g.players},
             {"towns", g.towns},
             {"units", Records(g.units)},
             {"buildings", Records(g.buildings)},
             {"features", g.features},
             {"modi", g.modi}};
    } catch (...) {
        InfoTable::EndSave();
        throw;
    }
    j["infos"] = InfoTable::EndSave();
    return j;
}

std::unique_ptr<GameData> LoadGameData(const nlohmann::json& j) {
    if (!j.is_object()) throw Tools::FormatError("The game is not a record");
    auto g = std::make_unique<GameData>();
    InfoTable::BeginLoad(j.at("infos"));
    try {
        j.at("round").get_to(g->round);
        j.at("name").get_to(g->name);
        j.at("map").get_to(g->map);
        j.at("players").get_to(g->players);
        j.at("towns").get_to(g->towns);
        ReadRecords(j.at("units"), g->units);
        ReadRecords(j.at("buildings"), g->buildings);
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
