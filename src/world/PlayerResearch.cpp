/*
 * Drives a nation's development and its research from round to round. Development appends elements
 * to an ordered list, first from the nation's own list and then by the player's choice, and that
 * order matters later: the first element makes research cheaper and the newest ones decide the
 * town hall. Research takes the player's whole "research" resource each round, lowers the cost by
 * it, and at zero or below draws one finished research from those the chosen areas complete. Both
 * classes reach the game through their player pointer, which must be set again after a load.
 */
#include "world/PlayerResearch.h"

#include <algorithm>

#include "library/Errors.h"
#include "library/KRandom.h"
#include "library/LClass.h"
#include "world/ElementRuns.h"
#include "world/GameView.h"
#include "world/Lib.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"

namespace Players {

bool PlayerDevelopmentNation::Contains(const std::string& element) const {
    return std::find(elements.begin(), elements.end(), element) != elements.end();
}

// Appends without looking for a duplicate, so callers rule that out first. The element is already
// in the list when its run's Develop is called.
void PlayerDevelopmentNation::Develop(const std::string& element) {
    elements.push_back(element);
    auto& rec = Game::Lib::Elements()[element];
    if (player) player->info.Add(Game::MakeInfo("Your nation develop the " + rec.Name() + ".", rec.Sprite()));
    if (player && Libraries::LClass::s)
        if (auto* run = Libraries::LClass::s->ElementRun(element)) run->Develop(*player);
}

std::vector<std::string> PlayerDevelopmentNation::Choices() const {
    std::vector<std::string> out;
    for (auto* e : Game::Lib::Elements().Values())
        if (!Contains(e->id) && reqs::Check(e->req, player, false)) out.push_back(e->id);
    return out;
}

void PlayerDevelopmentNation::StartRound() {
    if (!player) return;
    auto& nation = player->Nation();
    int n = static_cast<int>(elements.size());
    // Develops at most one element per call. With points = 3 and two own elements in the nation,
    // the first two calls develop those and the third opens the choice window; maxElement caps the
    // list however many points there are.
    if (n >= points || n >= nation.maxElement) return;
    if (n < static_cast<int>(nation.elements.size())) {
        Develop(nation.elements[static_cast<size_t>(n)]);
        return;
    }
    std::vector<Game::ViewChoice> choices;
    int pid = player->id;
    for (auto& id : Choices()) {
        auto& rec = Game::Lib::Elements()[id];
        // Bound to the player who was offered the choice, not to whoever acts when it is chosen.
        choices.push_back({rec.Name(), rec.Sprite(),
                           [pid, id] {
                               // The player is looked up by id when the choice is made, so no
                               // pointer is held while the window is open. The Contains test keeps
                               // a repeated choice from developing the element twice.
                               auto& p = Game::S::Player(pid);
                               if (!p.elements.Contains(id)) p.elements.Develop(id);
                           },
                           [id](UI::PanelBuilder& panel) { Game::Lib::Elements()[id].ShowLexicon(panel); }});
    }
    Game::GameView::Get().ShowChoices("Develop your nation", "Develop", std::move(choices), "element");
}

std::string PlayerDevelopmentNation::TownHall() const {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        auto& rec = Game::Lib::Elements()[*it];
        if (!rec.townHall.empty()) return rec.townHall;
    }
    throw Tools::InvalidDataError(std::to_string(elements.size()) + " elements has no townHall");
}

bool PlayerResearchMgmt::IsFinish(const std::string& id) const {
    // An id that was never set counts as unfinished, just like one stored as false.
    auto* v = finish.Find(id);
    return v && *v;
}

void PlayerResearchMgmt::Set(const std::string& id, bool finished) { finish.Set(id, finished); }

std::vector<Libraries::Researches::Research*> PlayerResearchMgmt::AvailableResearch() const {
    std::vector<Libraries::Researches::Research*> out;
    for (auto* r : Game::Lib::Researches().Values())
        if (!IsFinish(r->id) && reqs::Check(r->req, player, false)) out.push_back(r);
    return out;
}

// Takes elements by value because each area strikes out one entry, and stops at the first area
// that is not needed. Elements {a, b} match areas {a, b, c}, but not {a, c, b}, where c ends the
// loop before b is struck. A research without elements matches any areas.
bool PlayerResearchMgmt::Matches(std::vector<std::string> elements, const std::vector<std::string>& areas) {
    for (auto& a : areas) {
        auto it = std::find(elements.begin(), elements.end(), a);
        if (it == elements.end()) break;
        elements.erase(it);
    }
    return elements.empty();
}

std::vector<Libraries::Researches::Research*>
PlayerResearchMgmt::AvailableResearch(const std::vector<std::string>& areas) const {
    std::vector<Libraries::Researches::Research*> out;
    for (auto* r : AvailableResearch())
        if (Matches(r->elements, areas)) out.push_back(r);
    return out;
}

void PlayerResearchMgmt::BeginNewResearch(std::vector<std::string> areas) {
    if (!player || player->elements.elements.empty())
        throw Tools::InvalidDataError("A research needs a player with a developed element");
    int k = static_cast<int>(areas.size());
    const std::string& first = player->elements.elements[0];
    // The nation's first element is free of charge. Three areas including it give k = 2 and a cost
    // of 5, without it k = 3 and a cost of 10. The cost is at least 1, so NextRound sees a
    // research under way.
    if (std::find(areas.begin(), areas.end(), first) != areas.end()) --k;
    cost = k * k + 1;
    actual = std::move(areas);
}

void PlayerResearchMgmt::SetLastInfo(const std::string& text) {
    auto i = Game::MakeInfo(text, "research");
    i->AddAction("gameButton", "research");
    if (player) player->info.Add(i);
    info.Add(i);
}

void PlayerResearchMgmt::NextRound() {
    // Runs before any new message is added, so this round's message is not part of that step.
    info.NextRound();
    if (!player) return;
    int total = player->GetResTotal("research");
    if (cost <= 0) {
        SetLastInfo("No research at the moment");
        // Points are used up even with no research under way, so they cannot be saved for a later
        // one.
        player->AddResTotal("research", -total, static_cast<int>(Towns::ResType::Produce));
        return;
    }
    cost -= total;
    player->AddResTotal("research", -total, static_cast<int>(Towns::ResType::Produce));
    // A surplus is not carried over: a cost of 5 paid with 7 leaves -2, and the next start
    // overwrites it.
    if (cost > 0) return;
    auto list = AvailableResearch(actual ? *actual : std::vector<std::string>{});
    // The cost stays at 0 or below here, so later rounds report no research until a new one is
    // begun.
    if (list.empty()) {
        SetLastInfo("Found nothing in your areas.");
        return;
    }
    auto* r = Tools::KRandom<Libraries::Researches::Research*>::Rand(list);
    Set(r->id, true);
    SetLastInfo("Eureka! Finish the research " + r->Name());
    // Research goes on in the same areas at a newly computed cost, without the player having to
    // act.
    BeginNewResearch(*actual);
}

void to_json(nlohmann::json& j, const PlayerDevelopmentNation& d) { Tools::Saved::Write(j, d); }
void from_json(const nlohmann::json& j, PlayerDevelopmentNation& d) { Tools::Saved::Read(j, d); }
void to_json(nlohmann::json& j, const PlayerResearchMgmt& r) { Tools::Saved::Write(j, r); }
void from_json(const nlohmann::json& j, PlayerResearchMgmt& r) { Tools::Saved::Read(j, r); }

}  // namespace Players
