/*
 * Opens the research window and keeps the plan of the next research while it is open. The run puts
 * a status entry, a list of finished researches and the notifications into one split window, then
 * attaches the help. The status entry gathers element ids in its own list, and its add and clear
 * buttons both call UpdateDesc, so the plan text and the start button stay in step. Nothing
 * reaches the player's research until the start button passes the list to BeginNewResearch.
 */
#include "ui/research/ResearchWindow.h"

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "library/Errors.h"
#include "library/NationRecords.h"
#include "ui/help/Lexicon.h"
#include "ui/info/InfoEntries.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "world/Lib.h"
#include "world/Player.h"
#include "world/S.h"

namespace Players::PlayerResearches {

using Game::S;

namespace {

// Throws when no game runs or nobody is acting, so callers can use the returned reference without
// a null test.
Players::Player& Acting() {
    if (!S::IsRunning() || !S::ActPlayer()) throw Tools::InvalidDataError("Research needs a running game");
    return *S::ActPlayer();
}

// The comma goes in front of a name once something has been written: two names give "A,B", an
// empty list gives an empty string.
std::string Names(const std::vector<Libraries::Researches::Research*>& list) {
    std::string out;
    for (auto* r : list) out += (out.empty() ? "" : ",") + r->Name();
    return out;
}

}  // namespace

void ResearchGameButtonRun::Run(Players::Player* player) {
    // Called even when a player is passed in, so the window is refused without a running game.
    Players::Player& acting = Acting();
    int pid = player ? player->id : acting.id;
    UI::WindowBuilderSplit& w = UI::WindowBuilderSplit::Create("Research window");
    w.Add(std::make_shared<ResearchStatusSplitElement>());
    w.Add(std::make_shared<ResearchFinishSplitElement>());
    // The callback keeps the id and looks the player up at each call, so it holds no pointer into
    // a game that may have ended; without a game it returns null.
    w.Add(std::make_shared<UI::InfosSplitElement>(
        [pid]() -> Game::BaseInfoMgmt* { return S::IsRunning() ? &S::Player(pid).research.info : nullptr; }));
    UI::HelpMgmt::AddHelp("research", w);
    w.Finish();
}

ResearchStatusSplitElement::ResearchStatusSplitElement() : SplitElement("Actual", "research") {}

void ResearchStatusSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    Players::Player& p = Acting();
    PlayerResearchMgmt& research = p.research;
    panel.AddHeaderLabel("Actual");
    // An unset plan and an empty one both lead to the "No Research" line.
    if (research.actual && !research.actual->empty()) {
        for (const std::string& id : *research.actual) {
            auto& e = Game::Lib::Elements()[id];
            panel.AddImageLabel(e.Name(), e.Sprite());
        }
    } else {
        panel.AddImageLabel("No Research at the moment", "no");
    }
    // Drawing the detail starts a new plan: elements chosen before are dropped when it is shown
    // again.
    elements.clear();
    panel.AddHeaderLabel("New Research area");
    for (const std::string& id : p.elements.elements) {
        auto& e = Game::Lib::Elements()[id];
        panel.AddImageTextButton(
            "Add " + e.Name(), e.Sprite(),
            [this, id] {
                elements.push_back(id);
                UpdateDesc();
            },
            "click");
    }
    panel.AddHeaderLabel("Control");
    // Two lines of placeholder, so the label is as high as the longest plan text will need.
    std::string placeholder;
    for (int i = 0; i < 12; ++i) placeholder += "???? ";
    desc = panel.AddLabel(placeholder);
    panel.AddButton(
        "Clear actual plan",
        [this] {
            elements.clear();
            UpdateDesc();
        },
        "click");
    // A handle copied into the callback, so the click can test that the window still exists before
    // closing it.
    qe::Handle<UI::WindowBuilderSplit> w = window;
    int pid = p.id;
    start = panel.AddButton(
        "??",
        [this, w, pid] {
            // A disabled button never gets here; an empty plan is still refused.
            if (elements.empty()) return;
            // A window left open over the end of a turn does not plan for the next player.
            if (S::ActPlayerID() != pid) throw Tools::InvalidDataError("This plan belongs to " + S::Player(pid).name);
            // The plan is handed over before the window closes, because the list belongs to this
            // entry.
            S::Player(pid).research.BeginNewResearch(elements);
            if (w) w->CloseWindow();
        },
        "click");
    // Must come after desc and start are assigned; it replaces the placeholder and disables the
    // button for the still empty plan.
    UpdateDesc();
    if (!S::Debug()) return;
    panel.AddSubLabel("Act cost", std::to_string(research.cost));
    panel.AddHeaderLabel("General possible");
    if (auto all = research.AvailableResearch(); !all.empty()) panel.AddLabel(Names(all));
    if (research.actual) {
        panel.AddHeaderLabel("Actual possible");
        if (auto now = research.AvailableResearch(*research.actual); !now.empty()) panel.AddLabel(Names(now));
    }
}

// Derives text, caption and button state from the list alone, so call it after each change to the
// list. With "a" and "b" chosen the text is "New research: a, b". The handles are tested because
// they are not set before ShowDetail has run.
void ResearchStatusSplitElement::UpdateDesc() {
    std::string label;
    if (elements.empty()) {
        descText = "New research: No element selected";
        label = "Select at least one element first to start your research";
    } else {
        std::string ids;
        for (auto& id : elements) ids += (ids.empty() ? "" : ", ") + id;
        descText = "New research: " + ids;
        label = "Begin new research";
    }
    if (desc) desc->SetValue(descText);
    if (start) {
        start->interactable = !elements.empty();
        UI::UIHelper::UpdateButtonText(*start, label);
    }
}

void ResearchStatusSplitElement::Perform() { qe::Log::Warning("Not implemented"); }

ResearchFinishSplitElement::ResearchFinishSplitElement() : SplitElement("Finish", "yes") {}

void ResearchFinishSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    Players::Player& p = Acting();
    panel.AddHeaderLabel("Finish researches");
    bool any = false;
    // Walks the whole research library and keeps what this player has finished, so the order is
    // the library's and not the order of finishing.
    for (auto* r : Game::Lib::Researches().Values()) {
        if (!p.research.IsFinish(r->id)) continue;
        panel.AddImageLabel(r->Name(), r->Sprite());
        any = true;
    }
    if (!any) panel.AddImageLabel("No finish research.", "no");
}

void ResearchFinishSplitElement::Perform() { qe::Log::Warning("Not implemented"); }

}  // namespace Players::PlayerResearches
