/*
 * Builds quests from library records and shows them to the player. A builder looks up its record,
 * fills the common fields through Make and adds a requirement or an action; the caller can chain
 * more requirements before giving the quest to a player. The window lists quests by status, and
 * its detail pages find the quest again by player id and quest id instead of holding a pointer to
 * it.
 */
#include "scenarios/QuestHelper.h"

#include "engine/Log.h"
#include "engine/Services.h"
#include "library/PanelBuilder.h"
#include "library/T.h"
#include "library/Translation.h"
#include "rules/actions/ActionUI.h"
#include "rules/actions/BasePerformAction.h"
#include "world/Lib.h"
#include "world/Player.h"
#include "world/S.h"

namespace Scenarios {

namespace {

// The description starts as a translation key, such as endGameWinDesc for the id endGameWin.
// ShowInfo recognises exactly that form and translates it, so changing the suffix here means
// changing it there.
Players::Quest Make(const std::string& id, const std::string& name, const std::string& icon) {
    Players::Quest q;
    q.id = id;
    q.desc = id + "Desc";
    q.name = name;
    q.icon = icon;
    return q;
}

std::string IconLabel(const std::string& icon, const std::string& text) { return "@IL@" + icon + "@" + text; }

}  // namespace

Players::Quest QuestHelper::Action(const std::string& id) {
    auto& def = Classes::Actions::ActionLib()[id];
    auto q = Make(def.id, def.Name(), def.Icon);
    Actions::Add(q.actions, id, "");
    return q;
}

Players::Quest QuestHelper::Build(const std::string& buildingId) {
    auto& b = Game::Lib::Buildings()[buildingId];
    auto q = Make(b.id, "Build a " + b.Name(), b.Icon);
    // Replaces the key from Make with ready text, which ShowInfo then prints untranslated.
    q.desc = IconLabel(b.Icon, q.name);
    q.main = true;
    // For the id farm the setting becomes >1:farm.
    q.reqs.Add("building", ">1:" + b.id);
    return q;
}

Players::Quest QuestHelper::Unit(const std::string& unitId) {
    auto& u = Game::Lib::Units()[unitId];
    auto q = Make(u.id, "Train a " + u.Name(), u.Icon);
    q.desc = IconLabel(u.Icon, q.name);
    q.main = true;
    q.reqs.Add("unit", ">1:" + u.id);
    return q;
}

Players::Quest QuestHelper::Res(const std::string& resId, int count) {
    auto& r = Game::Lib::Res()[resId];
    // The count goes into both the title and the requirement, so the card and the check agree:
    // iron with count 1 gives the setting >1:iron.
    auto q = Make(r.id, "Produce " + Libraries::T("resourceCount", r.Name(), count), r.Icon);
    q.desc = IconLabel(r.Icon, q.name);
    q.main = true;
    q.reqs.Add("res", ">" + std::to_string(count) + ":" + r.id);
    return q;
}

std::optional<std::string> QuestHelper::Version(const std::string& v) {
    std::string have = qe::Services::Version();
    // Compared as plain text, so an older and a newer version both bring the warning.
    if (v == have) return std::nullopt;
    return "This scenario was developed for version " + v + ". (You have " + have + ")";
}

void QuestHelper::ShowInfo(Players::Quest& quest, UI::PanelBuilder& panel, Players::Player* player) {
    // A copy, so the fallback icon is used for this page and the quest itself stays unchanged.
    std::string icon = quest.icon;
    if (icon.empty()) {
        qe::Log::Warning("Quest " + quest.id + " has no icon");
        icon = "logo";
    }
    panel.AddImageLabel(Game::S::Debug() ? Libraries::T("debugName", quest.name, quest.id) : quest.name, icon);
    // A quest that kept its standard description shows the text behind that key, not the key.
    std::string desc = quest.desc;
    if (desc == quest.id + "Desc") desc = Libraries::T(desc);
    panel.RichText(desc);
    if (quest.IsFinish())
        panel.AddSubLabel("Status", "Finish", "yes");
    else
        panel.AddSubLabel("Status", "In Progress", "round");
    reqs::BuildPanel(quest.reqs, panel, player);
    Classes::Actions::ActionDisplaySettings sett(panel, player, nullptr);
    Actions::BuildPanelT(quest.actions, sett, "action");
}

void QuestWindow::Show(Players::Player& player) {
    auto window = Actions::ActionUI::Get().CreateSplitWindow("Quest window", std::nullopt);
    int id = player.id;
    auto& quests = player.quests.quests;
    for (size_t i = 0; i < quests.size(); ++i) {
        auto& q = quests[i];
        // Quests with another status stay hidden from the player; the debug entry below lists them
        // too, with the bare status number.
        if (q.status != 1 && q.status != 2) continue;
        Actions::ActionSplitEntry e;
        e.title = q.name;
        e.icon = q.icon;
        // Copied because the detail page is built later, when the reference q may no longer be
        // valid.
        std::string qid = q.id;
        e.detail = [id, qid](UI::PanelBuilder& panel) {
            auto& p = Game::S::Player(id);
            // The list is searched afresh, so the page shows the quest's present state; if the id
            // is gone, the page stays blank.
            for (auto& x : p.quests.quests)
                if (x.id == qid) QuestHelper::ShowInfo(x, panel, &p);
        };
        e.perform = [] { qe::Log::Warning("Not implemented"); };
        window->Add(std::move(e));
    }
    if (Game::S::Debug()) {
        Actions::ActionSplitEntry e;
        e.title = "debug";
        e.icon = "debug";
        e.detail = [id](UI::PanelBuilder& panel) {
            for (auto& x : Game::S::Player(id).quests.quests)
                panel.AddImageLabel(x.name + ": " + std::to_string(x.status), x.icon.empty() ? "logo" : x.icon);
        };
        e.perform = [] { qe::Log::Warning("Not implemented"); };
        window->Add(std::move(e));
    }
    window->Finish();
}

}  // namespace Scenarios
