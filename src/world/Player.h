#pragma once
// One side of the game (the nature player, id 0, or a human player) and the list of all of them with
// the turn order: game start, passing the turn, and the players' part of the round update.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/Task.h"
#include "library/OrderedMap.h"
#include "library/SavedFields.h"
#include "map/MapOverlay.h"
#include "world/IGameRoundObject.h"
#include "world/Info.h"
#include "world/JsonHelpers.h"
#include "world/MapElementSpells.h"
#include "world/PlayerFog.h"
#include "world/PlayerResearch.h"
#include "world/Quest.h"

namespace Libraries::Nations {
class Nation;
}
namespace Libraries::Coats {
class Coat;
}
namespace Classes::PlayerTypes {
class BasePlayerType;
}

namespace Players {

enum class PlayerType { Nature = 0, Human = 1 };
std::string PlayerTypeName(PlayerType t);

class Player : public Game::IGameRoundObject {
  public:
    std::string name;
    std::string coat;
    std::string nation;
    int id = -1;
    int points = 0;
    std::string status;  // "win" or "lose" once a quest decided, else empty
    QuestMgmt quests;
    Maps::MapOverlay overlay;
    PlayerFog fog;
    PlayerResearchMgmt research;
    Game::PlayerInfoMgmt info;
    Tools::OrderedMap<std::string, std::string> Modi;
    PlayerDevelopmentNation elements;
    std::string type;  // "Nature" or "Human"
    Tools::OrderedMap<std::string, std::string> features;
    Tools::OrderedMap<std::string, std::string> data;
    PlayerSpells spells;

    Player() = default;
    Player(int id, std::string name, std::string nation, PlayerType type);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    Classes::PlayerTypes::BasePlayerType& Type();
    bool IsHuman() const { return type == "Human"; }
    Libraries::Nations::Nation& Nation() const;
    Libraries::Coats::Coat& Coat() const;
    // The feature, else the standard of the player option of that id.
    std::string GetFeature(const std::string& key) const;
    void SetFeature(const std::string& key, const std::string& value);

    void StartRound() override;
    qe::Task FinishRound() override;
    qe::Task NextRound() override;
    void AfterLoad() override;
    qe::Task FirstRound();
    bool WinLose();
    void UpdateButtonMenu();
    void UpdateButtonBottom();

    int GetResTotal(const std::string& key) const;
    // A gain goes to the first town; a loss is taken town by town, the rest only logged.
    void AddResTotal(const std::string& key, int amount, int resType);

    // Sets the back-references of the parts that point to their player.
    void Bind();

  private:
    Classes::PlayerTypes::BasePlayerType* typeClass = nullptr;  // not saved
};

class PlayerMgmt {
  public:
    std::vector<std::unique_ptr<Player>> players;
    int createPlayerCounter = -1;
    int actPlayer = -1;

    int ActPlayer() const { return actPlayer; }
    int CreatePlayer(const std::string& name, const std::string& nation, PlayerType type);
    // The nature player, id 0.
    void Init();
    Player& Get(int id) const;
    Player* OverlayHighest(const std::string& id, const Tools::KVector& pos) const;
    // Gives the turn to the first player after the nature player again.
    void ResetRound();
    bool HasHuman() const;

    qe::Task GameStart();
    // After a load the players' first round only trims their notifications: research and the rest
    // of a round already ran before the game was saved, and a load adds nothing to the game.
    qe::Task GameBegin(bool loaded = false);
    qe::Task GameLoaded();
    // With handOver and more than one human, the next human's turn waits for a click.
    qe::Task NextPlayer(bool handOver = false);
    qe::Task NextRound();
};

void to_json(nlohmann::json& j, const Player& p);
void from_json(const nlohmann::json& j, Player& p);
void to_json(nlohmann::json& j, const PlayerMgmt& m);
// The saved form with an empty list "players", for a save that adds the players one at a time.
nlohmann::json SavedHead(const PlayerMgmt& m);
void from_json(const nlohmann::json& j, PlayerMgmt& m);

}  // namespace Players

template <> struct Tools::Saved::Fields<Players::Player> {
    using P = Players::Player;
    static constexpr auto all = std::tuple{F("name", &P::name),
                                           F("coat", &P::coat),
                                           F("nation", &P::nation),
                                           F("id", &P::id),
                                           F("points", &P::points),
                                           F("status", &P::status),
                                           F<Players::QuestList>("quests", &P::quests),
                                           F<Game::SetCells>("overlay", &P::overlay),
                                           F("fog", &P::fog),
                                           F("research", &P::research),
                                           F<Game::InfoList>("info", &P::info),
                                           F("Modi", &P::Modi),
                                           F("elements", &P::elements),
                                           F("type", &P::type),
                                           F("features", &P::features),
                                           F("data", &P::data),
                                           F("spells", &P::spells)};
};

template <> struct Tools::Saved::Fields<Players::PlayerMgmt> {
    using M = Players::PlayerMgmt;
    static constexpr auto all =
        std::tuple{F<OwnedList>("players", &M::players, InParts), F("createPlayerCounter", &M::createPlayerCounter),
                   F("actPlayer", &M::actPlayer)};
};
