/*
 * Runs the two-click choice of a target field for actions that need one. Perform stores the
 * selection, registers the action with ActionUI and lets PreRun mark fields; Click then takes a
 * first click and a confirming second one. Every ending goes through Remove, which returns charged
 * points and clears the marks, unless Keep has settled the charge before.
 */
#include "rules/actions/BaseActiveAction.h"

#include <algorithm>

#include "library/Errors.h"
#include "rules/actions/ActionUI.h"
#include "world/BuildingMgmt.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace Classes::Actions {

void BaseActiveAction::Perform(ActionEvent, Players::Player* p, MapElements::MapElementInfo* info,
                               const Tools::KVector& pos, ActionHolder& holder) {
    // A selection still running belongs to the same shared instance: end it before taking the new one.
    if (::Actions::ActionUI::ActiveAction() == this) ::Actions::ActionUI::SetActiveAction(nullptr, false);
    Points.clear();
    action = &holder;
    mapElementInfo = info;
    uid_ = info ? info->Uid() : -1;
    initPos = pos;
    player = p;
    LastClickPos.reset();
    // Only notes the amount, for Remove to return; nothing is subtracted here.
    charged_ = info ? PerformCost(holder, ActionEvent::Direct) : 0;
    ::Actions::ActionUI::SetActiveAction(this, OnBuilding());
    // Runs after registration, because that step clears the previous action's marks and would wipe
    // new ones on the same fields.
    PreRun();
}

void BaseActiveAction::Perform(ActionEvent, Players::Player*, ActionHolder&) {
    throw Tools::NotImplementedError("Action " + id + " needs a field");
}

bool BaseActiveAction::OnBuilding() const { return mapElementInfo && mapElementInfo->IsBuilding(); }

void BaseActiveAction::Remove() {
    if (charged_ > 0 && ElementAlive()) mapElementInfo->data->ap += charged_;
    // Zeroed so that a second Remove does not pay the points out again.
    charged_ = 0;
    ClearMarks();
    RemoveAfter();
}

void BaseActiveAction::Click(const Tools::KVector& pos) {
    if (LastClickPos && *LastClickPos == pos) {
        // Must precede Cancel, whose Remove would otherwise refund an action that was carried out.
        Keep();
        ClickSecond();
        Cancel();
        return;
    }
    LastClickPos = pos;
    if (TakesFirstClick(pos)) {
        ClickFirst();
    } else {
        ::Actions::ActionUI::Get().PlayCancel();
        ClickFirstCancel();
    }
}

void BaseActiveAction::Color(const Tools::KVector& pos, int tile) {
    Points.push_back({pos.x, pos.y});
    ::Actions::ActionUI::Get().SetSelectionTile(pos, tile);
}

void BaseActiveAction::ClearMarks() {
    auto& ui = ::Actions::ActionUI::Get();
    // Marks store only x and y, so the level comes from initPos, which must stay unchanged while
    // marks exist.
    for (auto& p : Points) ui.SetSelectionTile({p.x, p.y, initPos.level}, -1);
    Points.clear();
}

bool BaseActiveAction::Marked(const Tools::KVector& pos) const {
    return std::any_of(Points.begin(), Points.end(), [&](const GridPoint& p) { return p.x == pos.x && p.y == pos.y; });
}

void BaseActiveAction::Cancel() {
    // While active, the action is removed through ActionUI, which also forgets it and tells the
    // view; calling Remove alone would leave it registered.
    if (::Actions::ActionUI::ActiveAction() == this)
        ::Actions::ActionUI::SetActiveAction(nullptr, OnBuilding());
    else
        Remove();
}

void BaseActiveAction::Message(const std::string& text) {
    ::Actions::ActionUI::Get().ShowPanelMessage(text, OnBuilding());
}

void BaseActiveAction::MessageError(const std::string& text) {
    ::Actions::ActionUI::Get().ShowPanelMessageError(text, OnBuilding());
}

bool BaseActiveAction::ElementAlive() const {
    if (!mapElementInfo || uid_ < 0 || !Game::S::IsRunning()) return false;
    // Comparing the pointers as well as finding the uid makes sure the stored element is still the
    // one the manager holds.
    if (mapElementInfo->IsBuilding()) return Game::S::Building().ByUid(uid_) == mapElementInfo;
    return Game::S::Unit().ByUid(uid_) == mapElementInfo;
}

}  // namespace Classes::Actions
