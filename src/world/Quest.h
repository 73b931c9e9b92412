#pragma once
// A player's quests: waiting, in progress, finished. They advance at each of the player's turn
// starts, and their actions may decide the game.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "library/ActionHolder.h"
#include "library/ReqHolder.h"
#include "library/SavedFields.h"

namespace Players {

class Player;

class Quest {
  public:
    std::string id;
    std::string icon = "logo";
    std::string desc;
    std::string name;
    reqs::ReqHolder reqs;
    Actions::ActionHolders actions;
    bool main = false;
    int status = 0;  // 0 waiting, 1 in progress, 2 finished

    void NextRound(Player& player);
    bool IsFinish() const { return status == 2; }
    bool InProgress() const { return status == 1; }
    // Both return the quest, so calls chain.
    Quest& AddReq(const std::string& key, const std::string& sett) {
        reqs.Add(key, sett);
        return *this;
    }
    Quest& AddAction(const std::string& key, const std::string& sett) {
        Actions::Add(actions, key, sett);
        return *this;
    }
    bool operator==(const Quest&) const = default;
};

class QuestMgmt {
  public:
    std::vector<Quest> quests;
    Player* player = nullptr;  // not saved

    void NextRound();
    // A quest id already in the list is refused.
    void Add(Quest quest);
    bool operator==(const QuestMgmt& o) const { return quests == o.quests; }
};

void to_json(nlohmann::json& j, const Quest& q);
void from_json(const nlohmann::json& j, Quest& q);

// A player's quests as the save writes them: the list alone, not the player it points to.
struct QuestList {
    static nlohmann::json Write(const QuestMgmt& m) { return m.quests; }
    static void Read(const nlohmann::json& j, QuestMgmt& m) { j.get_to(m.quests); }
    static void Assign(QuestMgmt& to, const QuestMgmt& from) { to.quests = from.quests; }
};

}  // namespace Players

template <> struct Tools::Saved::Fields<Players::Quest> {
    using Q = Players::Quest;
    static constexpr auto all =
        std::tuple{F("id", &Q::id),     F("icon", &Q::icon),       F("desc", &Q::desc), F("name", &Q::name),
                   F("reqs", &Q::reqs), F("actions", &Q::actions), F("main", &Q::main), F("status", &Q::status)};
};
