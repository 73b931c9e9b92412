#pragma once
// The fields a player has seen, per map level. Fields are uncovered for good; the fog layers on screen
// are rebuilt from this at every game begin and shown only during the owner's turn.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/Task.h"
#include "library/KVector.h"
#include "library/SavedFields.h"

namespace Players {

class Player;

// One level's seen fields, column by column ('1' seen).
struct FogGrid {
    int w = 0;
    int h = 0;
    std::string cells;
    bool Get(int x, int y) const { return cells[static_cast<size_t>(x) * h + y] == '1'; }
    void Set(int x, int y) { cells[static_cast<size_t>(x) * h + y] = '1'; }
    bool operator==(const FogGrid&) const = default;
};

class PlayerFog {
  public:
    std::vector<FogGrid> visible;  // one per level; empty while the player has no fog
    bool noFog = false;
    int playerId = -1;         // not saved: the owner, set by Init
    bool layersBuilt = false;  // not saved

    // noFog from the game option "fog" (the nature player never has fog, also after a load); makes
    // the grids once when fog is on.
    void Init(int owner, bool nature = false);
    qe::Task CreatingFog(int pid);
    // True without fog; else whether the player has seen the field (which must be on the map).
    bool Visible(const Tools::KVector& pos) const;
    void Clear(const Tools::KVector& pos);
    void Clear(const Tools::KVector& pos, int radius);
    // Shows the layers and shows or hides every building and unit by what the player has seen.
    void StartRound();
    void FinishRound();

    bool operator==(const PlayerFog& o) const { return visible == o.visible && noFog == o.noFog; }
};

// The seen fields are large patches: saved as a packed grid ("packed") of the grid's size.
struct FogCells {
    static nlohmann::json Write(const std::string& cells);
    static void Read(const nlohmann::json& j, std::string& cells, const FogGrid& g);
};

void to_json(nlohmann::json& j, const FogGrid& g);
void from_json(const nlohmann::json& j, FogGrid& g);
void to_json(nlohmann::json& j, const PlayerFog& f);
void from_json(const nlohmann::json& j, PlayerFog& f);

}  // namespace Players

template <> struct Tools::Saved::Fields<Players::FogGrid> {
    using G = Players::FogGrid;
    // Saves before format 5 hold the cells as "cells" instead.
    static constexpr auto all =
        std::tuple{F("w", &G::w), F("h", &G::h), F<Players::FogCells>("packed", &G::cells, Later)};
};

template <> struct Tools::Saved::Fields<Players::PlayerFog> {
    using P = Players::PlayerFog;
    static constexpr auto all = std::tuple{F("visible", &P::visible), F("noFog", &P::noFog)};
};
