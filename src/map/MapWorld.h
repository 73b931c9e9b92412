#pragma once
// What the map needs of the running game (players, towns, fog, modifiers, season). The running game
// installs its world (MapContext::WorldSeam); map tests install their own.
#include <string>
#include <vector>

#include "library/KVector.h"

namespace Maps {

class MapOverlay;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    // Distinguishes colours in tile-cache keys: "RGBA(r, g, b, a)" to three decimals.
    std::string ToString() const;
    // The same text appended, without a string of its own (a map build asks for it per quarter).
    void AppendTo(std::string& out) const;
    static Color White() { return {}; }
    // "#rrggbb"; anything else gives white.
    static Color FromHex(const std::string& hex);
};

class IMapWorld {
  public:
    virtual ~IMapWorld() = default;

    // The acting player's id, -1 without one.
    virtual int ActivePlayer() const = 0;
    // A terrain cost after the "moveCost" modifiers of the player at the field.
    virtual int MoveCostModified(int player, int cost, const Tools::KVector& pos) const = 0;
    // MoveCostModified of every field of a level at once: costs[x * height + y] holds the terrain
    // costs, 0 for closed ground, which stays closed (MoveCostsByField does it field by field).
    virtual void MoveCostsModified(int player, int level, int height, std::vector<int>& costs) const = 0;
    // Raised by the world whenever something that feeds "moveCost" changes (player, nation, round,
    // game modifiers, a building finished or removed); path caches drop their grids when it moves.
    virtual long MoveCostVersion() const = 0;
    // The field is visible to the player.
    virtual bool Visible(int player, const Tools::KVector& pos) const = 0;

    // Overlay keepers in list order; the index in the list is what owner lookups answer.
    virtual std::vector<MapOverlay*> PlayerOverlays() const = 0;
    virtual std::vector<MapOverlay*> TownOverlays() const = 0;
    // The index in TownOverlays of the town with the highest value above 0 on the field, -1 for none.
    virtual int TownOverlayHighest(const std::string& id, const Tools::KVector& pos) const = 0;
    // Ids of the players and towns at the same indexes.
    virtual int PlayerId(int index) const = 0;
    virtual int TownId(int index) const = 0;
    virtual Color PlayerColor(int playerId) const = 0;
    virtual Color TownColor(int townId) const = 0;
    // The overlay keeper of the player with that id, or none.
    MapOverlay* PlayerOverlay(int playerId) const;

    // Icon path of the small flag of the owner of the building on the field; empty without a building.
    virtual std::string BuildingFlag(const Tools::KVector& pos) const = 0;

    // The round's season is winter.
    virtual bool IsWinter() const = 0;
    virtual bool Debug() const = 0;
    virtual void SetPlayerOption(int playerId, const std::string& key, const std::string& value) = 0;
    virtual void PlaySound(const std::string& key) = 0;
    // A message for the player on the map (magenta, with the buzzer in the game).
    virtual void ShowPanelMessageError(const std::string& text) = 0;
};

// Outside a game (the lexicon of the title menu, benchmarks of the map alone): no player acts, costs
// pass unchanged, everything is visible and white, messages go to the log. qm::Compose installs it and
// MapContext::Reset puts it back; a running game installs its own world over it.
class NoGameWorld : public IMapWorld {
  public:
    int ActivePlayer() const override { return -1; }
    int MoveCostModified(int, int cost, const Tools::KVector&) const override { return cost; }
    void MoveCostsModified(int player, int level, int height, std::vector<int>& costs) const override;
    long MoveCostVersion() const override { return 0; }
    bool Visible(int, const Tools::KVector&) const override { return true; }
    std::vector<MapOverlay*> PlayerOverlays() const override { return {}; }
    std::vector<MapOverlay*> TownOverlays() const override { return {}; }
    int TownOverlayHighest(const std::string&, const Tools::KVector&) const override { return -1; }
    int PlayerId(int index) const override { return index; }
    int TownId(int index) const override { return index; }
    Color PlayerColor(int) const override { return Color::White(); }
    Color TownColor(int) const override { return Color::White(); }
    std::string BuildingFlag(const Tools::KVector&) const override { return {}; }
    bool IsWinter() const override { return false; }
    bool Debug() const override { return false; }
    void SetPlayerOption(int, const std::string&, const std::string&) override {}
    void PlaySound(const std::string&) override {}
    void ShowPanelMessageError(const std::string& text) override;
    static NoGameWorld& Shared();
};

// MoveCostsModified asked of MoveCostModified one field at a time.
void MoveCostsByField(const IMapWorld& world, int player, int level, int height, std::vector<int>& costs);

}  // namespace Maps
