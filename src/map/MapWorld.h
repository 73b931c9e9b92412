#pragma once
// What the map needs of the running game (players, towns, fog, modifiers, season). The world
// implements it; without a running game the map uses the neutral form below, as tests do.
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
    virtual int ActivePlayer() const { return -1; }
    // A terrain cost after the "moveCost" modifiers of the player at the field.
    virtual int MoveCostModified(int player, int cost, const Tools::KVector& pos) const { return cost; }
    // MoveCostModified of every field of a level at once: costs[x * height + y] holds the terrain
    // costs, 0 for closed ground, which stays closed.
    virtual void MoveCostsModified(int player, int level, int height, std::vector<int>& costs) const {
        for (size_t i = 0; i < costs.size(); ++i)
            if (costs[i] != 0)
                costs[i] = MoveCostModified(player, costs[i], Tools::KVector(static_cast<int>(i) / height, static_cast<int>(i) % height, level));
    }
    // Raised by the world whenever something that feeds "moveCost" changes (player, nation, round,
    // game modifiers, a building finished or removed); path caches drop their grids when it moves.
    virtual long MoveCostVersion() const { return 0; }
    // The field is visible to the player (always true without fog).
    virtual bool Visible(int player, const Tools::KVector& pos) const { return true; }

    // Overlay keepers in list order; the index in the list is what owner lookups answer.
    virtual std::vector<MapOverlay*> PlayerOverlays() const { return {}; }
    virtual std::vector<MapOverlay*> TownOverlays() const { return {}; }
    // The index in TownOverlays of the town with the highest value above 0 on the field, -1 for none.
    virtual int TownOverlayHighest(const std::string& id, const Tools::KVector& pos) const;
    // Ids of the players and towns at the same indexes.
    virtual int PlayerId(int index) const { return index; }
    virtual int TownId(int index) const { return index; }
    virtual Color PlayerColor(int playerId) const { return Color::White(); }
    virtual Color TownColor(int townId) const { return Color::White(); }
    virtual MapOverlay* PlayerOverlay(int playerId) const;

    // Icon path of the small flag of the owner of the building on the field; empty without a building.
    virtual std::string BuildingFlag(const Tools::KVector& pos) const { return {}; }

    // The round's season is winter.
    virtual bool IsWinter() const { return false; }
    virtual bool Debug() const { return false; }
    virtual void SetPlayerOption(int playerId, const std::string& key, const std::string& value) {}
    virtual void PlaySound(const std::string& key) {}
    // A message for the player on the map (magenta, with the buzzer in the game).
    virtual void ShowPanelMessageError(const std::string& text);
};

}  // namespace Maps
