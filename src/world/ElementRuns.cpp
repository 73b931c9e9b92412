#include "world/ElementRuns.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/Log.h"
#include "engine/Random.h"
#include "library/Errors.h"
#include "library/PanelBuilder.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/Lib.h"
#include "world/S.h"
#include "world/Terrain.h"
#include "world/UnitMgmt.h"

namespace Classes::ElementRuns {

void LightElement::Develop(Players::Player& player) {
    Tools::KVector pos = CreateNewSpot();
    try {
        auto& unit = Game::S::Unit().Create(player.id, id, pos);
        if (Game::S::ActPlayerID() == player.id) unit.SetActive();
    } catch (const Tools::GameError& e) {
        // The untested fallback field may hold a unit; the development stands, the free unit is lost.
        qe::Log::Error("Free unit " + id + " for " + player.name + ": " + e.what());
    }
}

void LightElement::ShowDetail(UI::PanelBuilder& panel) {
    panel.AddHeaderLabel("Free unit on development");
    auto& unit = Game::Lib::Units()[id];
    panel.AddImageLabel(unit.Name(), unit.Sprite());
}

namespace {

Tools::KVector Draw(int level) {
    auto& map = Game::S::Map();
    return {qe::Random::Range(0, map.width), qe::Random::Range(0, map.height), level};
}

bool Accept(const Tools::KVector& pos, const std::string& movement, bool needWater) {
    int cost = Game::MoveCost(pos, movement);
    if (cost == 0 || cost > 10) return false;
    if (needWater && !Game::S::Map().Level(pos.level).TerrainNear(pos.x, pos.y, "water", 2)) return false;
    // A chest or another building on the start field would keep the first town from being founded.
    return Game::S::Unit().Free(pos) && Game::S::Building().Free(pos);
}

// Random fields first; a level where they keep missing (little land, or none by the water) is walked
// field by field from a random one, so a field that fits is found wherever it lies.
std::optional<Tools::KVector> Spot(int level, const std::string& movement, bool needWater) {
    for (int i = 0; i < 1000; ++i) {
        auto pos = Draw(level);
        if (Accept(pos, movement, needWater)) return pos;
    }
    auto& map = Game::S::Map();
    const int64_t fields = int64_t{map.width} * map.height;
    if (fields <= 0) return std::nullopt;
    const int64_t from = qe::Random::Range(0, static_cast<int>(std::min<int64_t>(fields, INT32_MAX)));
    for (int64_t k = 0; k < fields; ++k) {
        const int64_t i = (from + k) % fields;
        Tools::KVector pos(static_cast<int>(i % map.width), static_cast<int>(i / map.width), level);
        if (Accept(pos, movement, needWater)) return pos;
    }
    return std::nullopt;
}

}  // namespace

Tools::KVector LightElement::CreateNewSpot() {
    int level = Game::S::Map().standard;
    // By the water where there is such a field, else on any field the unit can walk.
    if (auto pos = Spot(level, "walk", true)) return *pos;
    if (auto pos = Spot(level, "walk", false)) return *pos;
    auto pos = Draw(level);
    qe::Log::Error("Can not find a start position using " + pos.ToString());
    return pos;
}

Tools::KVector ShadowElement::CreateNewSpot() {
    auto& map = Game::S::Map();
    int level = std::max(map.standard - 1, 0);
    if (auto pos = Spot(level, "float", false)) return *pos;
    qe::Log::Info(std::to_string(level) + "/" + std::to_string(map.levels.size()));
    auto pos = Draw(map.standard);
    qe::Log::Error("Can not find a start position using " + pos.ToString());
    return pos;
}

}  // namespace Classes::ElementRuns
