/*
 * Joins two interfaces in one object, so that the library and the map can each query and change
 * the running game through its own abstract view, without depending on the game's classes. The two
 * halves overlap: both can reach the acting player, one as a pointer and the other as a number.
 */
#pragma once
// The running game as the library, the requirements and the map see it.
#include "library/GameContext.h"
#include "map/MapWorld.h"

namespace Game {

class GameWorld : public Libraries::IGameContext, public Maps::IMapWorld {
  public:
    // IGameContext
    bool IsGameRunning() const override;
    std::optional<std::string> GameFeature(const std::string& id) const override;
    void SetGameFeature(const std::string& id, const std::string& value) override;
    Players::Player* ActPlayer() const override;
    std::optional<std::string> PlayerFeature(const std::string& id) const override;
    void SetPlayerFeature(const std::string& id, const std::string& value) override;
    MapElements::MapElementInfo* MapElementAt(const Tools::KVector& pos) const override;
    void ResetRound() override;

    // IMapWorld
    int ActivePlayer() const override;
    int MoveCostModified(int player, int cost, const Tools::KVector& pos) const override;
    // Takes the costs of a whole level and changes them in place, sparing the caller one virtual
    // call per field.
    void MoveCostsModified(int player, int level, int height, std::vector<int>& costs) const override;
    long MoveCostVersion() const override;
    bool Visible(int player, const Tools::KVector& pos) const override;
    std::vector<Maps::MapOverlay*> PlayerOverlays() const override;
    std::vector<Maps::MapOverlay*> TownOverlays() const override;
    int TownOverlayHighest(const std::string& id, const Tools::KVector& pos) const override;
    // Matches the order of PlayerOverlays: overlay 2 of that list belongs to PlayerId(2).
    int PlayerId(int index) const override;
    int TownId(int index) const override;
    Maps::Color PlayerColor(int playerId) const override;
    Maps::Color TownColor(int townId) const override;
    std::string BuildingFlag(const Tools::KVector& pos) const override;
    bool IsWinter() const override;
    bool Debug() const override;
    // Ends in the same player features as SetPlayerFeature, but for the player named, not the
    // acting one.
    void SetPlayerOption(int playerId, const std::string& key, const std::string& value) override;
    void PlaySound(const std::string& key) override;
    void ShowPanelMessageError(const std::string& text) override;
};

}  // namespace Game
