/*
 * Sets up a small scene in a running game and opens one chosen selection window in it, so that the
 * window can be shown in a picture. The caller writes a screen name into the string behind
 * ChooseDemo, and RunChooseDemo reads it; an empty name means nothing happens. Each run founds a
 * town at the player's first unit, stocks it, and then adds whatever the named screen needs. Most
 * screens are opened through the action panel's own buttons, a few by calling the action directly.
 * It changes the live game state and does not undo it.
 */
#include "showcase/ChooseDemo.h"

#include <optional>

#include "engine/App.h"
#include "engine/Log.h"
#include "library/ActionHolder.h"
#include "library/Errors.h"
#include "library/L.h"
#include "library/T.h"
#include "rules/actions/ActionPanel.h"
#include "rules/actions/ActionUI.h"
#include "rules/actions/ChooseActions.h"
#include "rules/actions/LevelActions.h"
#include "ui/map/OnMapUI.h"
#include "ui/windows/TabWindow.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "world/BuildingMgmt.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace UI {

using Game::S;

namespace {

// Returns the first neighbouring field that is valid and holds neither building nor unit, trying
// straight neighbours before diagonal ones. The field pos itself is not considered, and the result
// is empty if all eight are taken.
std::optional<Tools::KVector> Free(const Tools::KVector& pos) {
    for (auto off : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
        Tools::KVector f = pos.Diff(off.first, off.second, 0);
        if (f.Valid() && S::Building().Free(f) && S::Unit().Free(f) && Game::S::Unit(f) == nullptr) return f;
    }
    return std::nullopt;
}

// Finds the button by its id and presses it by its index, as the index depends on which buttons
// the element offers at that moment. A missing button is logged and nothing is opened.
void Press(MapElements::MapElementInfo& e, const std::string& action, Players::Player& p) {
    if (auto* ui = OnMapUI::Get()) ui->UpdatePanel(e.Pos());
    for (auto& b : Actions::ActionPanel::Buttons(e, &p))
        if (b.id == action) {
            Actions::ActionPanel::Press(e, b.index, &p);
            return;
        }
    qe::Log::Error("Choice picture: no button " + action + " on " + e.Name());
}

// Places a finished unit beside near, with enough action points to act at once. Returns null when
// no neighbouring field is free, so callers must check.
Units::UnitInfo* Unit(Players::Player& p, const std::string& type, const Tools::KVector& near) {
    auto f = Free(near);
    if (!f) return nullptr;
    auto& u = S::Unit().Create(p.id, type, *f);
    u.FinishConstruct();
    u.data->ap = u.data->apMax = 40;
    return &u;
}

}  // namespace

std::string& ChooseDemo() {
    static std::string which;
    return which;
}

void RunChooseDemo() {
    const std::string& which = ChooseDemo();
    auto* p = S::ActPlayer();
    // This also guarantees that at(0) below finds a unit.
    if (which.empty() || !p || S::Unit().GetByPlayer(p->id).empty()) return;
    try {
        auto* first = S::Unit().GetByPlayer(p->id).at(0);
        Tools::KVector at = first->Pos();
        // If the unit stands where nothing can be built, the town goes to a free neighbouring
        // field. If there is none, the position stays as it is.
        if (!S::Building().Free(at))
            if (auto f = Free(at)) at = *f;
        int tid = S::Towns().Create("Steinfurt", p->id, at, true);
        auto& town = S::Town(tid);
        for (auto [res, n] : std::vector<std::pair<std::string, int>>{{"wood", 14}, {"stone", 6}, {"iron", 3}})
            town.AddRes(res, n, Towns::ResType::Gift);
        // The lookup can give null, so each use of the hall checks it first.
        auto* hall = S::Building().At(at);
        if (hall) {
            hall->FinishConstruct();
            hall->data->ap = 20;
        }
        // The first unit steps aside, so the hall's field is free for training.
        if (auto f = Free(at)) first->MoveTo(*f, false);
        if (which == "train" && hall) return Press(*hall, "train", *p);
        if (which == "upgrade" && hall) return Press(*hall, "upgrade", *p);
        if ((which == "material" || which == "mix") && hall) {
            // Performs the upgrade choice directly instead of going through the hall's buttons.
            // For "mix" it then also clicks the entry for the player's own choice of materials.
            Classes::Actions::BuildUpgradeSplitElement e{"hallVillage", true, hall->Uid(), at, {}};
            e.Perform();
            if (which == "mix")
                if (auto* w = qe::App::Get().FindComponent<UI::WindowBuilderSplit>())
                    for (auto& el : w->elements)
                        if (el->title == Libraries::T("constructionOwn")) {
                            // The entry is recognised by its translated title, so this works in
                            // any language. The loop ends right after the click and does not rely
                            // on the list staying unchanged.
                            w->Click(el);
                            break;
                        }
            return;
        }
        if (which == "buildall") {
            // Every building on offer: a list longer than its window.
            auto* worker = Unit(*p, "worker", at);
            if (!worker) return;
            std::string all;
            for (auto* b : Libraries::L::b->buildings->Values()) all += (all.empty() ? "" : ";") + b->id;
            // The worker's own actions go first, leaving one build action that carries all ids
            // joined by semicolons, such as "house;lumberjack".
            worker->data->action.actions.clear();
            Actions::Add(worker->data->action, "build", all);
            Press(*worker, "build", *p);
            return;
        }
        if (which == "build" || which == "destroy") {
            auto* worker = Unit(*p, "worker", at);
            if (!worker) return;
            // The preferences must be in place before the button is pressed, so that the window
            // can take them into account when it opens.
            Classes::Actions::SelectElementPref::Update(*p, "build", "lumberjack");
            Classes::Actions::SelectElementPref::Update(*p, "build", "house");
            Press(*worker, which, *p);
            return;
        }
        if (which == "learn" || which == "magic") {
            auto* mage = Unit(*p, "mage", at);
            if (!mage) return;
            // The mage needs a spell before there is any magic to choose from.
            if (which == "magic") mage->data->spells.Learn("addAP");
            Press(*mage, which == "learn" ? "spellLearn" : "magic", *p);
            return;
        }
        if (which == "level") {
            auto* u = Unit(*p, "worker", at);
            if (u) Classes::Actions::ActionMoveLevel::MoveUnit(*u, u->Pos());
            return;
        }
        if (which == "stairs") {
            auto f = Free(at);
            if (!f) return;
            auto& stairs = S::Building().Create(tid, "staircase", *f);
            stairs.FinishConstruct();
            stairs.data->ap = 20;
            // The worker is created on the staircase itself. The Unit helper would put it on a
            // neighbouring field.
            auto& u = S::Unit().Create(p->id, "worker", *f);
            u.FinishConstruct();
            u.data->ap = 40;
            Press(stairs, "moveLevel", *p);
            return;
        }
        qe::Log::Error("Choice picture: unknown screen " + which);
    } catch (const Tools::GameError& e) {
        // A game rule broken during the setup ends the demo with a log entry; other exceptions
        // pass through to the caller.
        qe::Log::Error(std::string("Choice picture: ") + e.what());
    }
}

}  // namespace UI
