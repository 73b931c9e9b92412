/*
 * Moves each quest from waiting through in progress to finished by testing its requirements twice,
 * first with the flag true to start it, then with false to end it; both steps can happen in one
 * call.
 */
#include "world/Quest.h"

#include "library/Errors.h"
#include "world/Player.h"

namespace Players {

void Quest::NextRound(Player& player) {
    if (status == 2) return;
    if (status == 0) {
        if (!reqs::Check(reqs, &player, true)) return;
        status = 1;
        auto i = Game::MakeInfo(name, icon);
        if (main) i->desc = desc;
        player.info.Add(i);
    }
    if (InProgress() && reqs::Check(reqs, &player, false)) {
        // Set before the actions run, so they already find the quest finished.
        status = 2;
        Actions::Performs(actions, Actions::ActionEvent::Quest, &player);
    }
}

void QuestMgmt::NextRound() {
    if (!player) return;
    for (size_t i = 0; i < quests.size(); ++i) quests[i].NextRound(*player);
}

void QuestMgmt::Add(Quest quest) {
    for (auto& q : quests)
        if (q.id == quest.id) throw Tools::InvalidCastError("A Quest with the id " + quest.id + " already exist");
    quests.push_back(std::move(quest));
}

void to_json(nlohmann::json& j, const Quest& q) { Tools::Saved::Write(j, q); }
void from_json(const nlohmann::json& j, Quest& q) { Tools::Saved::Read(j, q); }

}  // namespace Players
