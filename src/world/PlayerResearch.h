#pragma once
// What a player's nation has developed, and its research: areas chosen among the developed elements,
// points paid in each round, and researches finished at random among those the areas complete.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "library/OrderedMap.h"
#include "world/Info.h"

namespace Libraries::Researches {
class Research;
}

namespace Players {

class Player;

class PlayerDevelopmentNation {
  public:
    std::vector<std::string> elements;  // in the order of development
    int points = 1;                     // how many elements may be developed so far
    Player* player = nullptr;           // not saved

    bool Contains(const std::string& element) const;
    void Develop(const std::string& element);
    // Develops the nation's next own element, or offers the choice window when its list is used up.
    void StartRound();
    // The town hall of the newest developed element that names one.
    std::string TownHall() const;
    // The elements the choice window would offer.
    std::vector<std::string> Choices() const;

    bool operator==(const PlayerDevelopmentNation& o) const { return elements == o.elements && points == o.points; }
};

class PlayerResearchMgmt {
  public:
    Tools::OrderedMap<std::string, bool> finish;
    std::optional<std::vector<std::string>> actual;  // areas under way; none before the first start
    int cost = 0;                                    // points still needed; 0 or less: nothing under way
    Game::BaseInfoMgmt info;
    Player* player = nullptr;  // not saved

    bool IsFinish(const std::string& id) const;
    void Set(const std::string& id, bool finished);
    std::vector<Libraries::Researches::Research*> AvailableResearch() const;
    std::vector<Libraries::Researches::Research*> AvailableResearch(const std::vector<std::string>& areas) const;
    // Copies the areas; the cost grows with their number.
    void BeginNewResearch(std::vector<std::string> areas);
    void NextRound();
    void SetLastInfo(const std::string& text);

    // Whether a research needing these elements is completed by the areas taken in order.
    static bool Matches(std::vector<std::string> elements, const std::vector<std::string>& areas);

    bool operator==(const PlayerResearchMgmt& o) const {
        return finish == o.finish && actual == o.actual && cost == o.cost;
    }
};

void to_json(nlohmann::json& j, const PlayerDevelopmentNation& d);
void from_json(const nlohmann::json& j, PlayerDevelopmentNation& d);
void to_json(nlohmann::json& j, const PlayerResearchMgmt& r);
void from_json(const nlohmann::json& j, PlayerResearchMgmt& r);

}  // namespace Players

template <> struct Tools::Saved::Fields<Players::PlayerDevelopmentNation> {
    using D = Players::PlayerDevelopmentNation;
    static constexpr auto all = std::tuple{F("elements", &D::elements), F("points", &D::points)};
};

template <> struct Tools::Saved::Fields<Players::PlayerResearchMgmt> {
    using R = Players::PlayerResearchMgmt;
    static constexpr auto all = std::tuple{F("finish", &R::finish), F("cost", &R::cost),
                                           F<Game::InfoList>("info", &R::info), F<Nullable<>>("actual", &R::actual)};
};
