#pragma once
// What the library and the requirement framework need to know of a running game, without depending
// on the world folder: the world installs its implementation while the game scene runs.
#include <optional>
#include <string>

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

class GameContext {
public:
    // Never null: outside a game a context that runs no game answers.
    static IGameContext& Get();
    // Installs ctx (null restores the no-game context). The caller keeps ownership.
    static void Set(IGameContext* ctx);
};

}  // namespace Libraries
