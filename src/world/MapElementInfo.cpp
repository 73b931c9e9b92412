/*
 * Carries out what a unit or building on the map does over time: taking damage, waiting for or
 * repeating actions, finishing construction and describing itself. State lives in the shared
 * record `data`, which Load must attach before the other methods run, while players, towns and the
 * view are reached through global lookups. An order enters through SetWaitingAction or
 * SetRepeatAction and is advanced by StartPlayerRound; NextRound handles construction and town
 * buildings separately. Results are passed to SetLastInfo, and Status shows the latest of them.
 */
#include "world/MapElementInfo.h"

#include <algorithm>

#include "library/BuildingUnitRecords.h"
#include "library/TextHelper.h"
#include "world/C.h"
#include "world/ElementWindows.h"
#include "world/GameMgmt.h"
#include "world/GameView.h"
#include "world/Lib.h"
#include "world/ModifierHook.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"

namespace MapElements {

Players::Player& MapElementInfo::Player() const { return Game::S::Player(data->playerId); }

// Returns null when townId is -1, the mark for an element without a town, so callers must check.
Towns::Town* MapElementInfo::Town() const {
    if (data->townId == -1) return nullptr;
    return &Game::S::Town(data->townId);
}

std::string MapElementInfo::Name() const { return BaseData().Name(); }

void MapElementInfo::SetSprite(const std::string& key) {
    data->sprite = key;
    Game::GameView::Get().ElementSprite(*this, key);
}

void MapElementInfo::SetActive() {
    Game::GameView::Get().UpdatePanel(Pos());
    Game::GameView::Get().MoveCamera(Pos());
}

// The factor scales the base range before the player's view modifiers for that position are
// applied.
int MapElementInfo::CalcVisibleRange(const Tools::KVector& pos, int factor) const {
    return Game::ModifierHook::CalcModiNotNull(&Player(), Game::C::ViewModi, factor * BaseData().visibilityRange, pos);
}

void MapElementInfo::Clear(const Tools::KVector& pos) { Player().fog.Clear(pos, CalcVisibleRange(pos, 1)); }

void MapElementInfo::AddNoti(const std::string& text, const std::string& icon) {
    if (text.empty()) return;
    AddNoti(Game::MakeInfo(text, icon.empty() ? BaseData().Sprite() : icon));
}

// A null info is ignored. An action already set on the info is kept; otherwise a camera move to
// this element is attached.
void MapElementInfo::AddNoti(const Game::InfoPtr& info) {
    if (!info) return;
    if (!info->action) info->CameraMove(Pos());
    data->info.mapElementInfo = this;
    data->info.Add(info);
}

// Negative n is damage. Healing stops at hpMax: 8 of 10 plus 5 gives 10. Damage has no floor, so 8
// minus 9 leaves -1 and kills; the IsDead test keeps a dead element from being killed again.
void MapElementInfo::AddHp(int n) {
    data->hp = std::min(data->hp + n, data->hpMax);
    if (data->hp <= 0 && !IsDead()) {
        SetLastInfo(data->name + " was destroyed.");
        Kill();
    }
}

// Parks all current AP in the order, so nothing is left to spend while it waits. An empty optional
// cancels the order.
void MapElementInfo::SetWaitingAction(std::optional<ActionWaiting> waiting) {
    data->waiting = std::move(waiting);
    if (data->waiting) {
        data->waiting->ap = data->ap;
        data->ap = 0;
    }
}

// Runs the action at once, then StartPlayerRound repeats it. No AP is parked here.
void MapElementInfo::SetRepeatAction(std::optional<ActionWaiting> waiting) {
    data->waiting = std::move(waiting);
    if (data->waiting) {
        data->waiting->endless = true;
        RunRepeat(*data->waiting);
    }
}

void MapElementInfo::RunRepeat(ActionWaiting& w) {
    auto* holder = w.Holder(data->action);
    if (!holder) return;
    // Key and target are copied first because the action may change the list that holds the
    // holder, or the order itself.
    std::string key = holder->id;
    Tools::KVector target = w.pos;
    std::string mess =
        Actions::Perform(data->action, *holder, Actions::ActionEvent::NextRound, &Player(), this, &target);
    if (!mess.empty()) SetLastInfo("Performs " + Actions::ActionRunner::Get().Name(key) + ". " + mess);
}

void MapElementInfo::StartPlayerRound() {
    if (!data->waiting || IsDead()) return;
    // Work on a copy: the action may replace or clear data->waiting while it runs.
    ActionWaiting w = *data->waiting;
    auto* holder = w.Holder(data->action);
    if (!holder) {
        // The holder was used up meanwhile: nothing to wait for, the parked AP come back.
        data->ap = std::clamp(data->ap + w.ap, 0, data->apMax);
        data->waiting.reset();
        return;
    }
    if (w.endless) {
        RunRepeat(*data->waiting);
        return;
    }
    // With a cost of 10, 4 parked and 5 fresh AP give 9, which is parked again; 5 more next round
    // reach 14 and the action runs.
    int total = data->ap + w.ap;
    if (total < w.apMax) {
        data->waiting->ap = total;
        data->ap = 0;
        return;
    }
    data->ap = w.apMax;
    std::string key = holder->id;
    // Exposes the order's settings to the action under "waiting" for this one call.
    holder->data.Set("waiting", w.sett);
    std::string mess;
    {
        // The key must go whatever the action does; the list may have changed, so look again.
        struct Guard {
            // The destructor also runs when Perform throws, and it keeps its own copy of the order
            // to find the holder by.
            MapElementInfo* self;
            ActionWaiting w;
            ~Guard() {
                if (auto* h = w.Holder(self->data->action)) h->data.Erase("waiting");
            }
        } guard{this, w};
        Tools::KVector target = w.pos;
        mess = Actions::Perform(data->action, *holder, w.evt, &Player(), this, &target);
    }
    data->ap = w.apMax - w.ap;
    SetLastInfo("Performs " + Actions::ActionRunner::Get().Name(key) + ". " + mess);
    data->waiting.reset();
}

// True only for an element with a town whose round actions left no message. It is false while
// construction reports itself still busy, and for elements without a town.
bool MapElementInfo::NextRound() {
    if (IsUnderConstruction()) {
        if (Construction::NextRound(*this)) return false;
    }
    if (data->townId == -1) return false;
    Tools::KVector pos = Pos();
    auto mess = Actions::Performs(data->action, Actions::ActionEvent::NextRound, &Player(), this, &pos);
    if (mess && !mess->empty()) SetLastInfo(*mess);
    return !mess || mess->empty();
}

void MapElementInfo::FinishConstruct() {
    Game::GameView::Get().ElementTint(*this, 1, 1, 1, 1);
    SetLastInfo("Finish construction of " + data->name + ".");
    // Construction is cleared before the FinishConstruct actions run, so they see a completed
    // element.
    data->construction.reset();
    data->buildTime = 0;
    Player().fog.Clear(Pos(),
                       Game::ModifierHook::CalcModi(&Player(), Game::C::ViewModi, BaseData().visibilityRange, Pos()));
    Tools::KVector pos = Pos();
    auto mess = Actions::Performs(data->action, Actions::ActionEvent::FinishConstruct, &Player(), this, &pos);
    if (mess && !mess->empty()) SetLastInfo(*mess);
}

std::string MapElementInfo::Status(int playerId) const {
    std::string name = Name();
    // Other players learn only the name and the owner, never HP, AP or orders.
    if (data->playerId != playerId) return name + " belongs to " + Player().name;
    std::string last = data->info.LastInfo().value_or("");
    if (IsUnderConstruction()) {
        int pct = static_cast<int>(Construction::GetConstructionProcent(*data) * 100);
        return Game::Fmt("{0} under construction ({1}%) {2}", {name, std::to_string(pct), last});
    }
    std::string w = " ";
    if (data->waiting) {
        auto& wt = *data->waiting;
        auto* holder = wt.Holder(data->action);
        std::string action = holder ? Actions::ActionRunner::Get().Name(holder->id) : wt.actionId;
        w = " Prepare " + action;
        // A cost of 0 gives no ratio to show, so it counts as 100%.
        if (wt.endless)
            w += " (repeat unlimited).";
        else
            w += " (" + (wt.apMax != 0 ? Tools::TextHelper::Proc(wt.ap, wt.apMax) : std::string("100%")) + ").";
        if (Game::S::Debug())
            w += std::to_string(data->ap) + "/" + std::to_string(wt.ap) + "/" + std::to_string(wt.apMax);
    }
    std::string h = data->hp < data->hpMax
                        ? Game::Fmt("HP:{0}/{1}, ", {std::to_string(data->hp), std::to_string(data->hpMax)})
                        : "";
    return Game::Fmt("{0} {1}AP:{2}/{3}{4} {5}",
                     {name, h, std::to_string(data->ap), std::to_string(data->apMax), w, last});
}

void MapElementInfo::Load(std::shared_ptr<BuildingUnitData> record) {
    data = std::move(record);
    // The notifications point back to their element, so this must be set again whenever the record
    // is replaced.
    data->info.mapElementInfo = this;
}

// Credits the old cost against the construction cost. If both start at wood 50 and stone 20, and
// the old cost was wood 30 and stone 20, wood 20 remains and stone is erased. Resources missing
// from the old cost stay in full.
void MapElementInfo::CalcUpgradeCost(BuildingUnitData& d, const Cost& newCost, const Cost& oldCost) {
    if (!d.construction) return;
    // Looping over a copy stays valid even if newCost refers to the very cost that Erase changes.
    Cost copy = newCost;
    for (auto& [rid, a] : copy) {
        const int* old = oldCost.Find(rid);
        if (!old) continue;
        if (*old < a) {
            if (int* cur = d.construction->Find(rid)) *cur -= *old;
        } else {
            d.construction->Erase(rid);
        }
    }
}

UI::WindowBuilderSplit& MapElementInfo::ShowInfoWindow() { return Game::ElementWindows::Get().BaseInfoWindow(*this); }

}  // namespace MapElements
