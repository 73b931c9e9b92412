#include "world/ElementRuns.h"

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

}  // namespace

Tools::KVector LightElement::CreateNewSpot() {
    int level = Game::S::Map().standard;
    for (int i = 0; i < 1000; ++i) {
        auto pos = Draw(level);
        if (Accept(pos, "walk", true)) return pos;
    }
    auto pos = Draw(level);
    qe::Log::Error("Can not find a start position using " + pos.ToString());
    return pos;
}

Tools::KVector ShadowElement::CreateNewSpot() {
    auto& map = Game::S::Map();
    int level = std::max(map.standard - 1, 0);
    for (int i = 0; i < 1000; ++i) {
        auto pos = Draw(level);
        if (Accept(pos, "float", false)) return pos;
    }
    qe::Log::Info(std::to_string(level) + "/" + std::to_string(map.levels.size()));
    auto pos = Draw(map.standard);
    qe::Log::Error("Can not find a start position using " + pos.ToString());
    return pos;
}

}  // namespace Classes::ElementRuns
