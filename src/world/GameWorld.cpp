/*
 * Answers the questions of the library and the map by passing them on to the running game behind
 * `S`; the class keeps no state, so each answer is as fresh as the game's own data. Most methods
 * ask S::IsRunning first: without a game, reads give a neutral answer such as null, -1 or an empty
 * list, and writes are dropped. PlayerId, TownId and the two colour lookups make no such test, so
 * they need a running game. Sounds and messages go to the current GameView instead.
 */
#include "world/GameWorld.h"

#include "library/CoatCraftItemRecords.h"
#include "world/BuildingMgmt.h"
#include "world/C.h"
#include "world/ElementUid.h"
#include "world/GameMgmt.h"
#include "world/GameView.h"
#include "world/Lib.h"
#include "world/ModifierHook.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace Game {

namespace {
Maps::Color ToColor(const std::array<float, 4>& c) { return {c[0], c[1], c[2], c[3]}; }
}  // namespace

bool GameWorld::IsGameRunning() const { return S::IsRunning(); }

// No game and a feature that was never set both give nullopt, so a caller can't tell the two
// apart.
std::optional<std::string> GameWorld::GameFeature(const std::string& id) const {
    if (!S::IsRunning()) return std::nullopt;
    if (auto* v = S::Game().data->features.Find(id)) return *v;
    return std::nullopt;
}

void GameWorld::SetGameFeature(const std::string& id, const std::string& value) {
    if (S::IsRunning()) S::Game().data->features.Set(id, value);
}

Players::Player* GameWorld::ActPlayer() const { return S::IsRunning() ? S::ActPlayer() : nullptr; }

std::optional<std::string> GameWorld::PlayerFeature(const std::string& id) const {
    auto* p = ActPlayer();
    if (!p) return std::nullopt;
    if (auto* v = p->features.Find(id)) return *v;
    return std::nullopt;
}

void GameWorld::SetPlayerFeature(const std::string& id, const std::string& value) {
    if (auto* p = ActPlayer()) p->SetFeature(id, value);
}

MapElements::MapElementInfo* GameWorld::MapElementAt(const Tools::KVector& pos) const {
    return S::IsRunning() ? S::MapElement(pos) : nullptr;
}

void GameWorld::ResetRound() {
    if (S::IsRunning()) S::Players().ResetRound();
}

int GameWorld::ActivePlayer() const { return S::IsRunning() ? S::ActPlayerID() : -1; }

namespace {
// Turns a player number into a pointer without failing: with three players, 0 to 2 give a player,
// while -1 and 3 give null.
Players::Player* PlayerOrNull(int player) {
    auto& players = S::Players();
    return player >= 0 && player < static_cast<int>(players.players.size()) ? &players.Get(player) : nullptr;
}
}  // namespace

// A cost of 0 goes back before the modifiers are asked, so no modifier can turn it into a real
// cost. A number outside the player list is passed on as a null player.
int GameWorld::MoveCostModified(int player, int cost, const Tools::KVector& pos) const {
    if (cost == 0 || !S::IsRunning()) return cost;
    Players::Player* p = PlayerOrNull(player);
    return ModifierHook::CalcModi(p, C::MoveCost, cost, pos);
}

void GameWorld::MoveCostsModified(int player, int level, int height, std::vector<int>& costs) const {
    // The level-wide calculation isn't told the height, so it is used only when the caller's grid
    // is as high as the running map; otherwise each field is worked out on its own.
    if (!S::IsRunning() || S::Map().height != height)
        return Maps::MoveCostsByField(*this, player, level, height, costs);
    Players::Player* p = PlayerOrNull(player);
    ModifierHook::CalcModiLevel(p, C::MoveCost, level, costs);
}

// The namespace must be spelled out: the bare name would find this method and call itself without
// end.
long GameWorld::MoveCostVersion() const { return Game::MoveCostVersion(); }

bool GameWorld::Visible(int player, const Tools::KVector& pos) const {
    if (!S::IsRunning()) return true;
    auto& players = S::Players();
    // A number that belongs to no player, such as the -1 of ActivePlayer, has no fog to ask and
    // sees everything.
    if (player < 0 || player >= static_cast<int>(players.players.size())) return true;
    return players.Get(player).fog.Visible(pos);
}

// The pointers lead into the players themselves and follow their list order, so they must not be
// kept beyond the players' lives.
std::vector<Maps::MapOverlay*> GameWorld::PlayerOverlays() const {
    std::vector<Maps::MapOverlay*> out;
    if (!S::IsRunning()) return out;
    for (auto& p : S::Players().players) out.push_back(&p->overlay);
    return out;
}

std::vector<Maps::MapOverlay*> GameWorld::TownOverlays() const {
    std::vector<Maps::MapOverlay*> out;
    if (!S::IsRunning()) return out;
    for (auto& t : S::Towns().towns) out.push_back(&t->overlay);
    return out;
}

int GameWorld::TownOverlayHighest(const std::string& id, const Tools::KVector& pos) const {
    return S::IsRunning() ? S::Towns().OverlayHighestIndex(id, pos) : -1;
}

// The index is a place in the list, not an id; at() throws when it is out of range, and a negative
// one becomes huge in the cast and throws too.
int GameWorld::PlayerId(int index) const { return S::Players().players.at(static_cast<size_t>(index))->id; }
int GameWorld::TownId(int index) const { return S::Towns().towns.at(static_cast<size_t>(index))->id; }

Maps::Color GameWorld::PlayerColor(int playerId) const {
    auto& coats = Lib::Coats();
    auto& p = S::Player(playerId);
    // A coat without a record gives white rather than an error.
    return coats.ContainsKey(p.coat) ? ToColor(coats[p.coat].color) : Maps::Color::White();
}

Maps::Color GameWorld::TownColor(int townId) const {
    auto& coats = Lib::Coats();
    auto& t = S::Town(townId);
    return coats.ContainsKey(t.coat) ? ToColor(coats[t.coat].color) : Maps::Color::White();
}

std::string GameWorld::BuildingFlag(const Tools::KVector& pos) const {
    if (!S::IsRunning()) return {};
    auto* b = S::Building(pos);
    if (!b) return {};
    auto& coats = Lib::Coats();
    auto& p = S::Player(b->data->playerId);
    return coats.ContainsKey(p.coat) ? coats[p.coat].flag16 : std::string();
}

bool GameWorld::IsWinter() const { return S::IsRunning() && S::Round().IsSeason("winter"); }
bool GameWorld::Debug() const { return S::Debug(); }

void GameWorld::SetPlayerOption(int playerId, const std::string& key, const std::string& value) {
    if (S::IsRunning()) S::Player(playerId).SetFeature(key, value);
}

void GameWorld::PlaySound(const std::string& key) { GameView::Get().PlaySound(key); }
void GameWorld::ShowPanelMessageError(const std::string& text) { GameView::Get().ShowMapMessageError(text); }

}  // namespace Game
