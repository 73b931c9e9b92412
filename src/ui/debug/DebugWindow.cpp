/*
 * Provides the debug window's cheats and the debug page of a single map element. The window's
 * button callbacks fetch the acting player or the first town when pressed, so they follow a change
 * of turn while the window stays open. Acting and NeedFirstTown throw instead of returning null,
 * which lets the callbacks use their results directly. Sub-windows are reached through handles
 * that are tested before closing, and the element page goes through an ElementRef in the same way.
 */
#include "ui/debug/DebugWindow.h"

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "library/ActionHolder.h"
#include "library/BuildingUnitRecords.h"
#include "library/Errors.h"
#include "library/L.h"
#include "library/NationRecords.h"
#include "library/Option.h"
#include "rules/actions/BasePerformAction.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowPanelBuilder.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace Debugs {

using Game::S;

namespace {

// Turns both "no running game" and "no acting player" into one exception, so the returned
// reference is always valid.
Players::Player& Acting() {
    Players::Player* p = S::IsRunning() ? S::ActPlayer() : nullptr;
    if (!p) throw Tools::InvalidDataError("The debug tools need a running game");
    return *p;
}

// The acting player's first town, or null.
Towns::Town* FirstTown() {
    auto towns = S::Towns().GetByActPlayer();
    return towns.empty() ? nullptr : towns.front();
}

// For callers that can not go on without a town; the message names the player. GiveUnit uses
// FirstTown while building its window, because there a missing town is an ordinary case.
Towns::Town& NeedFirstTown() {
    Towns::Town* t = FirstTown();
    if (!t) throw Tools::InvalidDataError("The player " + Acting().name + " has no town");
    return *t;
}

// Trade normally hangs on an element's action list. Here a temporary list with one trade holder is
// built and performed directly for the player, without any element. The list is local, so nothing
// of it is saved with the game.
void Trade() {
    Players::Player& p = Acting();
    Actions::ActionHolders list;
    Actions::ActionHolder holder;
    holder.id = "trade";
    holder.data.Set("trade", "");  // no limit on what may be traded
    list.Add(holder);
    std::string msg = Actions::Perform(list, list.actions.front(), Actions::ActionEvent::Direct, &p);
    // An empty result means there is nothing to report, so no dialog opens.
    if (!msg.empty()) UI::UIHelper::ShowOk("Trade", msg);
}

void SwitchFog() {
    // Only the display changes: each fog layer of the player is shown or hidden by its own flag.
    std::string name = "Fog of war " + std::to_string(Acting().id);
    // Layers are matched by their full name, so for player id 3 just the objects named "Fog of war
    // 3" are switched. Each one inverts its own state; layers that differ before the call still
    // differ after it.
    qe::App::Get().Root().Visit(true, [&](qe::SceneObject& o) {
        if (o.Name() == name) o.SetActive(!o.ActiveSelf());
        return true;
    });
}

// Both lists show the current value followed by the library's standard value in brackets, so a
// changed option stands out. Player options are read from the acting player, game options from the
// option itself.
void Features(bool player) {
    UI::WindowPanelBuilder& w = UI::WindowPanelBuilder::Create("features");
    if (player) {
        Players::Player& p = Acting();
        for (Libraries::PlayerOption* o : Libraries::L::b->playerOptions->Values())
            w.panel->AddLabel(o->Name() + ": " + p.GetFeature(o->id) + " (" + o->standard + ")");
    } else {
        for (Libraries::GameOption* o : Libraries::L::b->gameOptions->Values())
            w.panel->AddLabel(o->Name() + ": " + o->Value() + " (" + o->standard + ")");
    }
    w.AddClose();
    w.Finish();
}

void GiveUnit(qe::Handle<UI::WindowPanelBuilder> debugWindow) {
    UI::WindowPanelBuilder& w = UI::WindowPanelBuilder::Create("units");
    qe::Handle<UI::WindowPanelBuilder> self(&w);
    // The running check comes first because the town lookup depends on the acting player. A
    // missing town and an occupied town field both end in the same "blocked" label.
    Towns::Town* town = S::IsRunning() ? FirstTown() : nullptr;
    if (!town || !S::Unit().Free(town->pos)) {
        w.panel->AddLabel("Field is blocked");
    } else {
        for (Libraries::Units::DataUnit* u : Libraries::L::b->units->Values()) {
            // The callback keeps a copy of the id rather than the record pointer, so it does not
            // depend on the record still being at the same address when clicked.
            std::string id = u->id;
            w.panel->AddImageTextButton(
                u->Name(), u->Sprite(1),
                [id, self, debugWindow] {
                    // Player and town are fetched again at the click, as the turn may have passed
                    // on since the list was built. Acting comes first, so an ended game is
                    // reported before towns are searched.
                    Players::Player& p = Acting();
                    Towns::Town& t = NeedFirstTown();
                    Units::UnitInfo& unit = S::Unit().Create(p.id, id, t.pos);
                    // The unit is completed at once instead of going through its construction
                    // time.
                    unit.FinishConstruct();
                    // Either window may have been closed by now, so each handle is tested before
                    // use.
                    if (self) self->Close();
                    if (debugWindow) debugWindow->Close();
                },
                "click");
        }
    }
    w.AddClose();
    w.Finish();
}

}  // namespace

// The player argument is ignored; the callbacks look up the acting player themselves.
void DebugGameButtonRun::Run(Players::Player*) {
    UI::WindowPanelBuilder& w = UI::WindowPanelBuilder::Create("Debug Window");
    qe::Handle<UI::WindowPanelBuilder> window(&w);
    UI::PanelBuilder& panel = *w.panel;
    panel.AddButton(
        "Give 500 gold", [] { NeedFirstTown().AddRes("gold", 500, Towns::ResType::Gift); }, "click");
    panel.AddButton(
        "Trade", [] { Trade(); }, "click");
    panel.AddButton(
        "Give research", [] { NeedFirstTown().AddRes("research", 100, Towns::ResType::Gift); }, "click");
    panel.AddButton(
        "Finish all research",
        [] {
            Players::Player& p = Acting();
            // Sets the flag for all researches in the library directly, without looking at costs
            // or at the order in which they build on each other.
            for (auto* r : Libraries::L::b->researches->Values()) p.research.Set(r->id, true);
        },
        "click");
    panel.AddButton(
        "Unfinish all research",
        [] {
            Players::Player& p = Acting();
            for (auto* r : Libraries::L::b->researches->Values()) p.research.Set(r->id, false);
        },
        "click");
    panel.AddButton(
        "Switch Fog", [] { SwitchFog(); }, "click");
    panel.AddButton(
        "Show player features", [] { Features(true); }, "click");
    panel.AddButton(
        "Show game features", [] { Features(false); }, "click");
    panel.AddButton(
        "Reload game library",
        [window] {
            // Called just for its check: it throws when no game is running, before the reload
            // sequence is started.
            Acting();
            qe::App::Get().StartSequence(S::Game().ReloadGameLib());
            if (window) window->Close();
        },
        "click");
    panel.AddButton(
        "Give unit", [window] { GiveUnit(window); }, "click");
    panel.AddButton(
        "Reset round",
        [] {
            // The result is not needed; the call stops the reset when there is no running game.
            Acting();
            S::Players().ResetRound();
        },
        "click");
    panel.AddLabel("DPI: " + UI::PanelBuilder::GeneralNumber(qe::Services::ScreenDpi()));
    w.AddClose();
    w.Finish();
}

DebugMapElementSplitElement::DebugMapElementSplitElement(MapElements::MapElementInfo& info)
    : SplitElement("Debug", "debug"), _mapElementInfo(info) {}

UI::SplitElementPtr DebugMapElementSplitElement::ForInfoWindow(MapElements::MapElementInfo& info) {
    return std::make_shared<DebugMapElementSplitElement>(info);
}

void DebugMapElementSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    MapElements::MapElementInfo* e = _mapElementInfo.Get();
    if (!e) return;
    // The input callbacks outlive this call, so they capture a copy of the reference and look the
    // element up at each change. Capturing the raw pointer would leave it dangling once the
    // element is destroyed.
    UI::ElementRef ref = _mapElementInfo;
    panel.AddSubLabel("Position", e->Pos().ToString());
    panel.AddHeaderLabel("HP");
    panel.AddInput("HP", e->data->hp, [ref](int v) {
        // The value goes straight into the element's data, without the limits or side effects of
        // normal damage or healing.
        if (auto* el = ref.Get()) el->data->hp = v;
    });
    panel.AddHeaderLabel("AP");
    panel.AddInput("AP", e->data->ap, [ref](int v) {
        if (auto* el = ref.Get()) el->data->ap = v;
    });
    panel.AddButton(
        "Set Finish",
        [ref] {
            if (auto* el = ref.Get()) el->FinishConstruct();
        },
        "click");
    // The action panels are built for the element's owner, who need not be the player whose turn
    // it is.
    Players::Player* owner = &e->Player();
    for (Actions::ActionHolder& holder : e->data->action.actions) {
        Classes::Actions::ActionDisplaySettings sett(panel, owner, e, e->Pos(), &holder);
        Actions::PerformAction(holder).BuildPanel(sett);
    }
}

void DebugMapElementSplitElement::Perform() { qe::Log::Warning("Not implemented"); }

}  // namespace Debugs
