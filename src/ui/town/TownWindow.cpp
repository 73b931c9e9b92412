/*
 * Builds the town window and implements the pages it shares with other windows. Each town page
 * stores the town's id, resolves it through GetTown when it is drawn and adds nothing if the town
 * can't be found. Callbacks that run later, such as clicks and edits, capture ids, element
 * references or window handles and test them again, because the town, the element or the window
 * may be gone by then. The jump lists at the end move the camera to a unit or building and close
 * the window they were opened from.
 */
#include "ui/town/TownWindow.h"

#include <cmath>

#include "engine/Log.h"
#include "library/BuildingUnitRecords.h"
#include "library/NationRecords.h"
#include "library/T.h"
#include "ui/help/Lexicon.h"
#include "ui/info/InfoEntries.h"
#include "ui/info/MapElementInfoWindow.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "world/BuildingMgmt.h"
#include "world/C.h"
#include "world/GameView.h"
#include "world/Lib.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace UI {

using Game::S;

WindowBuilderSplit& TownWindow::Show(Towns::Town& town) {
    WindowBuilderSplit& w = WindowBuilderSplit::Create("Details about " + town.name);
    w.Add(std::make_shared<Towns::TownGeneralSplitElement>(town));
    if (S::Debug()) w.Add(std::make_shared<Towns::DebugTownSplitElement>(town));
    w.Add(std::make_shared<Towns::TownResSplitElement>(town));
    w.Add(std::make_shared<Players::Kingdoms::CameraUnitSplitElement>(w, &town));
    w.Add(std::make_shared<Players::Kingdoms::CameraBuildingSplitElement>(w, &town));
    // Only the id goes into the lambda. The notifications are looked up at each call, and a
    // vanished town or an ended game gives null instead of a dangling pointer.
    int tid = town.id;
    w.Add(std::make_shared<InfosSplitElement>([tid]() -> Game::BaseInfoMgmt* {
        Towns::Town* t = S::IsRunning() ? S::Towns().Find(tid) : nullptr;
        return t ? &t->info : nullptr;
    }));
    if (Game::Lib::GameOptionBool("usageTown")) w.Add(std::make_shared<Towns::TownUsageSplitElement>(town));
    HelpMgmt::AddHelp("town", w);
    w.Finish();
    return w;
}

}  // namespace UI

namespace Towns {

using Game::S;

TownEntry::TownEntry(const std::string& title, const std::string& icon, const Town& town)
    : SplitElement(title, icon), _town(town.id) {}

// The result may be null even in a running game, when the id is no longer found, so callers have
// to test it before use.
Town* TownEntry::GetTown() const { return S::IsRunning() ? S::Towns().Find(_town) : nullptr; }

void TownEntry::Perform() { qe::Log::Warning("Not implemented"); }

TownGeneralSplitElement::TownGeneralSplitElement(Town& town) : TownEntry(town.name, town.GetIcon(), town) {}

void TownGeneralSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    Town* town = GetTown();
    if (!town) return;
    // The entry may have no button yet; the page is drawn all the same. The tint is set anew at
    // each showing, so it follows the coat's present colour.
    if (button) {
        auto c = town->Coat().color;
        UI::UIHelper::UpdateButtonImageColor(*button, qe::Color{c[0], c[1], c[2], c[3]});
    }
    town->ShowInfo(panel);
}

DebugTownSplitElement::DebugTownSplitElement(Town& town) : TownEntry("Debug " + town.name, "debug", town) {}

void DebugTownSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    Town* town = GetTown();
    if (!town) return;
    // The input's callback may run after the town has gone, so it captures the id and searches
    // again rather than keeping the pointer.
    int tid = town->id;
    panel.AddHeaderLabel("Level");
    panel.AddInput("Level", town->level, [tid](int level) {
        Town* t = S::IsRunning() ? S::Towns().Find(tid) : nullptr;
        if (!t) return;
        // Level names start at 1; a lower level would have no name to show.
        if (level < 1) {
            qe::Log::Warning("A town level starts at 1, not " + std::to_string(level));
            return;
        }
        t->level = level;
    });
}

TownResSplitElement::TownResSplitElement(Town& town) : TownEntry("Resources", "res", town) {}

void TownResSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    Town* town = GetTown();
    if (!town) return;
    town->ShowCombineRes(panel);
    town->ShowRes(panel);
    bool first = true;
    // Special and hidden resources are skipped before the heading is written. The first visible
    // one brings the heading with it, so an empty or wholly skipped statistic leaves no lone
    // heading.
    for (auto& [id, amount] : town->resStatistic.GetLast()) {
        auto& r = Game::Lib::Res()[id];
        if (r.special || r.Hidden) continue;
        if (first) panel.AddHeaderLabelT("townProduceLastRound");
        first = false;
        // Amounts are cut toward zero, not rounded: 2.9 shows as 2 and -2.9 as -2.
        r.AddImageLabel(panel, static_cast<int>(std::trunc(amount)));
    }
}

TownUsageSplitElement::TownUsageSplitElement(Town& town) : TownEntry(Libraries::T("usage"), "usage", town) {}

void TownUsageSplitElement::ShowInhabitants(UI::PanelBuilder& panel) {
    Town* town = GetTown();
    if (!town) return;
    int housing = town->MaxInhabitantsAndWorker().first;
    int inh = town->GetRes(Game::C::Inhabitant);
    auto& worker = Game::Lib::Res()[Game::C::Worker];
    auto& inhabitant = Game::Lib::Res()[Game::C::Inhabitant];
    panel.AddHeaderLabelT("general");
    worker.AddSubLabel(panel, town->GetRes(Game::C::Worker), "free worker");
    // With growth on, the inhabitants are shown against the housing limit, such as 12/20, and the
    // town's level is shown as the workers gained per round. With growth off, only the plain
    // number appears.
    if (Game::Lib::GameOptionBool("inhabitantGrow")) {
        inhabitant.AddImageLabel(panel, std::to_string(inh) + "/" + std::to_string(housing));
        panel.AddHeaderLabel("Growth");
        worker.AddSubLabel(panel, town->level, "per round");
    } else {
        inhabitant.AddImageLabel(panel, inh);
    }
}

void TownUsageSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    // Drawn before the option is tested, so the inhabitants appear even when the needs are
    // switched off. It looks the town up itself, hence the second lookup below.
    ShowInhabitants(panel);
    Town* town = GetTown();
    if (!town || !Game::Lib::GameOptionBool("usageTown")) return;
    // A town made while the needs were off has no productivity of its own yet: it works at 100%.
    const std::string* produce = town->modi.Find(Game::C::ProduceModi);
    panel.AddSubLabel("Productivity", produce ? *produce : std::to_string(town->Produce()) + "%", "res");
    if (town->usageMess) panel.AddSubLabel("Status", *town->usageMess);
    panel.AddHeaderLabelT("usageRound");
    int demand = 0, fulfilled = 0;
    for (auto& [u, amount] : town->RoundUsages()) {
        // Demand is the sum of the factors, while fulfilled goes up by one per usage that is
        // covered.
        demand += u->factor;
        Game::Lib::Res()[u->id];  // the usage's resource must exist, as in the round update
        int stock = town->GetRes(u->id);
        panel.AddSubLabel(u->Name(), Libraries::T("usageRoundRes", amount, stock), u->Sprite());
        // A negative amount is consumption and needs that much in stock: -5 is covered by a stock
        // of 5 but not of 4. Zero or a positive amount takes nothing and counts as fulfilled
        // whatever the stock.
        if (amount >= 0 || stock >= -amount) ++fulfilled;
    }
    panel.AddHeaderLabelT("usageRoundResult");
    panel.AddImageLabel(Libraries::T("usageRoundResultStatus", fulfilled, demand - town->level), "usage");
    // The level is the number of points that may stay open. With demand 4 and level 2, two
    // fulfilled usages are enough (2 >= 4 - 2), one is not (2 >= 4 - 1 fails). This is the same
    // limit as the demand - level shown above.
    bool met = town->level >= demand - fulfilled;
    panel.AddImageLabel(Libraries::T(met ? "usageRoundResultStatusFulfilled" : "usageRoundResultStatusNotFulfilled"),
                        met ? "yes" : "no");
}

}  // namespace Towns

namespace Players::Kingdoms {

using Game::S;

namespace {

// Glides to the element, shows its field's panels and closes the window; then, when asked, its
// information window.
void Jump(const UI::ElementRef& ref, const qe::Handle<UI::WindowBuilderSplit>& window, bool info) {
    MapElements::MapElementInfo* e = ref.Get();
    // The element may have vanished between drawing the button and the click; then nothing happens
    // and the window stays open.
    if (!e) return;
    Tools::KVector pos = e->Pos();
    Game::GameView::Get().MoveCamera(pos);
    Game::GameView::Get().UpdatePanel(pos);
    if (window) window->CloseWindow();
    if (info) e->ShowInfoWindow();
}

void AddJump(UI::PanelBuilder& panel, MapElements::MapElementInfo& e, const qe::Handle<UI::WindowBuilderSplit>& window,
             bool info) {
    // The button keeps a reference object that is resolved at the click, not the address of the
    // element.
    UI::ElementRef ref(e);
    panel.AddImageTextButton(
        e.Name(), e.BaseData().Sprite(), [ref, window, info] { Jump(ref, window, info); }, "click");
}

}  // namespace

CameraUnitSplitElement::CameraUnitSplitElement(UI::WindowBuilderSplit& w, const Towns::Town* t)
    : CameraUnitSplitElement(w, t, false) {}

// The parameter b hides the member of the same name. In the initializer list b(&w) sets the member
// handle, while buildings(b) and the title read the bool.
CameraUnitSplitElement::CameraUnitSplitElement(UI::WindowBuilderSplit& w, const Towns::Town* t, bool b)
    : SplitElement(b ? "Buildings" : "Units", b ? "build" : "train"), b(&w), buildings(b) {
    // Left empty for a null town, which ShowDetail takes as "no filter".
    if (t) town = t->id;
}

void CameraUnitSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    if (!S::IsRunning()) return;
    // Both kinds are gathered as their common base type, so one loop can filter them and add the
    // buttons. Only elements of the acting player get in, even if the town belongs to someone
    // else.
    std::vector<MapElements::MapElementInfo*> list;
    if (buildings)
        for (auto* e : S::Building().GetByPlayer(S::ActPlayerID())) list.push_back(e);
    else
        for (auto* e : S::Unit().GetByPlayer(S::ActPlayerID())) list.push_back(e);
    for (auto* e : list)
        if (!town || e->data->townId == *town) AddJump(panel, *e, b, true);
}

void CameraUnitSplitElement::Perform() { qe::Log::Warning("Not implemented"); }

CameraBuildingSplitElement::CameraBuildingSplitElement(UI::WindowBuilderSplit& w, const Towns::Town* t)
    : CameraUnitSplitElement(w, t, true) {}

CameraTownSplitElement::CameraTownSplitElement(UI::WindowBuilderSplit& w, Towns::Town& town)
    : TownGeneralSplitElement(town), b(&w) {}

void CameraTownSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    // The general page comes first and copes with a missing town on its own; the town is looked up
    // again here for the parts added below it.
    TownGeneralSplitElement::ShowDetail(panel);
    Towns::Town* town = GetTown();
    if (!town) return;
    int tid = town->id;
    panel.AddButton(
        "Show details for " + town->name,
        [tid] {
            if (auto* t = S::IsRunning() ? S::Towns().Find(tid) : nullptr) t->ShowDetails();
        },
        "click");
    // These buttons go by the town's owner, not by the acting player as in CameraUnitSplitElement.
    // They pass false for info, so a click moves the camera and closes the window without opening
    // an information window.
    panel.AddHeaderLabel("Buildings");
    // Every building of the town, found as the town's own details find them: by the town id each
    // building holds, not by a list kept beside.
    for (auto* e : S::Building().GetByPlayer(town->playerId))
        if (e->data->townId == tid) AddJump(panel, *e, b, false);
}

}  // namespace Players::Kingdoms
