#pragma once
// What the library and the requirement framework need to know of a running game, without depending
// on the world folder: the world installs its implementation while the game scene runs.
#include <optional>
#include <string>

#include "engine/Seam.h"
#include "library/GameTypes.h"

namespace Libraries {

class IGameContext {
  public:
    virtual ~IGameContext() = default;
    // True while the game scene is the active scene.
    virtual bool IsGameRunning() const = 0;
    // The running game's features (game option values during play).
    virtual std::optional<std::string> GameFeature(const std::string& id) const = 0;
    virtual void SetGameFeature(const std::string& id, const std::string& value) = 0;
    // The player whose turn it is, or none.
    virtual Players::Player* ActPlayer() const = 0;
    // Features of the acting player (player option values).
    virtual std::optional<std::string> PlayerFeature(const std::string& id) const = 0;
    virtual void SetPlayerFeature(const std::string& id, const std::string& value) = 0;
    // The unit on the field, else the building there, else none.
    virtual MapElements::MapElementInfo* MapElementAt(const Tools::KVector& pos) const = 0;
    // Restarts the turn of the first player after the nature player (the error window's button).
    virtual void ResetRound() = 0;
    // The system option "debug".
    virtual bool Debug() const;
};

// Outside a game: no game runs, no player acts, nothing is stored. qm::Compose installs it; a running
// game installs its own over it.
class NoGameContext : public IGameContext {
  public:
    bool IsGameRunning() const override { return false; }
    std::optional<std::string> GameFeature(const std::string&) const override { return std::nullopt; }
    void SetGameFeature(const std::string&, const std::string&) override {}
    Players::Player* ActPlayer() const override { return nullptr; }
    std::optional<std::string> PlayerFeature(const std::string&) const override { return std::nullopt; }
    void SetPlayerFeature(const std::string&, const std::string&) override {}
    MapElements::MapElementInfo* MapElementAt(const Tools::KVector&) const override { return nullptr; }
    void ResetRound() override {}
    static NoGameContext& Shared();
};

class GameContext {
  public:
    static IGameContext& Get();
    static qe::Seam<IGameContext>& Seam();
};

}  // namespace Libraries
