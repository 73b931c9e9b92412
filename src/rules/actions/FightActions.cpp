/*
 * Resolves an attack in stages: the field is turned into a target, the target is vetted, and Fight
 * settles the outcome by the sign of a CalcDamage roll. The target lookup is virtual, so the
 * building variant shares this code and brings its own lookup and refusal text. A negative roll
 * makes Fight call itself with the roles swapped, so the attacker can be the one who loses hit
 * points. The preview picks its modifiers with the same MetModis that scales the roll.
 */
#include "rules/actions/FightActions.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "library/CoatCraftItemRecords.h"
#include "library/PanelBuilder.h"
#include "library/T.h"
#include "rules/actions/ActionUI.h"
#include "world/BuildingMgmt.h"
#include "world/Lib.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace Classes::Actions {

using Game::S;
using MapElements::MapElementInfo;

namespace {

std::vector<Libraries::FightModis::FightModi*> FightModis() {
    // Without a library no modifier counts, and a fight goes by the roll and the attack factor
    // alone.
    auto* lib = Game::Lib::Game().fightModis;
    if (!lib) return {};
    return lib->Values();
}

// The fight modifiers that count for the attacker against the field.
std::vector<Libraries::FightModis::FightModi*> MetModis(MapElementInfo& self, const Tools::KVector& field) {
    std::vector<Libraries::FightModis::FightModi*> out;
    // self is whoever strikes in the current roll; in a fight back both the roles and the field
    // are swapped.
    for (auto* m : FightModis())
        if (reqs::Check(m->req, &self.Player(), &self, &field, false)) out.push_back(m);
    return out;
}

}  // namespace

ActionHolder ActionAttackUnit::Create(const std::string& setting) { return BasePerformAction::Create(setting); }

MapElementInfo* ActionAttackUnit::Target(const Tools::KVector& pos) const { return S::Unit(pos); }

MapElementInfo* ActionAttackBuilding::Target(const Tools::KVector& pos) const { return S::Building(pos); }

std::string ActionAttackUnit::Label(MapElementInfo& e) { return e.Name() + " (" + e.Player().name + ")"; }

// A point of advantage adds 5 percent, a point of deficit takes 2.5 percent: 12 against 10 gives
// 1.1, 10 against 12 gives 0.95. There is no lower bound, so a deficit of 40 gives 0 and a larger
// one a negative factor, which turns a positive roll into a fight back.
float ActionAttackUnit::AtkDefFactor(int atk, int def) {
    if (atk >= def) return 1.0f + 0.05f * static_cast<float>(atk - def);
    return 1.0f - 0.025f * static_cast<float>(def - atk);
}

int ActionAttackUnit::CalcDamage(MapElementInfo& self, MapElementInfo& nonSelf) {
    auto& a = self.BaseData();
    auto& d = nonSelf.BaseData();
    float x = static_cast<float>(qe::Random::Range(a.damMin, a.damMax + 1));
    Tools::KVector field = nonSelf.Pos();
    // Modifiers multiply instead of adding up: +50 and -20 give 1.5 * 0.8 = 1.2, not 1.3.
    for (auto* m : MetModis(self, field)) x *= 1.0f + static_cast<float>(m->modi) / 100.0f;
    x *= AtkDefFactor(a.atk, d.def);
    // The cast cuts toward zero, so anything between -1 and 1 is a draw: a roll of 10 at a deficit
    // of 38 gives 10 * 0.05 = 0.5 and ends as 0.
    return static_cast<int>(x);
}

void ActionAttackUnit::Perform(ActionEvent evt, Players::Player*, MapElementInfo* info, const Tools::KVector& pos,
                               ActionHolder& holder) {
    if (!info) throw Tools::NotImplementedError("Action " + id + " needs a building or unit");
    MapElementInfo* target = Target(pos);
    // A missing target has to be ruled out first, because the ownership check and its text read
    // from it.
    std::optional<std::string> refusal;
    if (!target || target->IsDead())
        refusal = NoTarget();
    else if (target == info || target->Owner(info->data->playerId))
        refusal = target->Name() + " belongs to you.";
    if (refusal) {
        // Nothing was fought, so nothing is paid.
        info->data->ap += PerformCost(holder, evt);
        ::Actions::ActionUI::Get().ShowPanelMessageError(*refusal, info->IsBuilding());
        return;
    }
    Perform(*info, *target);
}

void ActionAttackUnit::Perform(MapElementInfo& self, MapElementInfo& nonSelf) { Fight(self, nonSelf, 0); }

void ActionAttackUnit::Fight(MapElementInfo& self, MapElementInfo& nonSelf, int depth) {
    auto& ui = ::Actions::ActionUI::Get();
    int damage = CalcDamage(self, nonSelf);
    qe::Log::Info("Damage:" + std::to_string(damage));
    // depth counts the role changes. The first roll has depth 0, so the eleventh, at depth 10, is
    // the last one possible.
    if (damage < 0 && depth >= MaxFightBacks) damage = 0;
    if (damage == 0) {
        ui.ShowPanelMessage(self.Name() + " and " + Label(nonSelf) + " are equal, nothing to win.", false);
        ui.PlaySound("defend");
        nonSelf.AddNoti("Defended against " + Label(self));
        return;
    }
    if (damage < 0) {
        // The swapped call rolls afresh and shows its own result before the message below appears.
        Fight(nonSelf, self, depth + 1);
        ui.ShowPanelMessage(Label(nonSelf) + " fight back.", false);
        return;
    }
    nonSelf.AddHp(-damage);
    ui.ShowPanelMessage(Game::Fmt("You won. {0} lose {1} HP.", {Label(nonSelf), std::to_string(damage)}), false);
    nonSelf.AddNoti(
        Game::Fmt("{0} attacked you. {1} lose {2} HP.", {Label(self), nonSelf.Name(), std::to_string(damage)}));
}

void ActionAttackUnit::BuildPanel(ActionDisplaySettings& sett) {
    MapElementInfo* defender = nullptr;
    if (sett.pos) {
        defender = Target(*sett.pos);
        // If the action's own lookup finds nothing, a unit and then a building on the field is
        // previewed instead, so attackBuilding still describes a lone unit.
        if (!defender) defender = S::Unit(*sett.pos);
        if (!defender) defender = S::Building(*sett.pos);
    }
    if (!defender) {
        BasePerformAction::BuildPanel(sett);
        return;
    }
    auto header = sett.header;
    // The caller's settings are changed just for the base panel; the old header is put back right
    // after.
    sett.header = "Attack " + defender->Name();
    BasePerformAction::BuildPanel(sett);
    sett.header = header;
    if (sett.compact) return;
    auto& panel = *sett.panel;
    MapElementInfo* attacker = sett.mapElement;
    if (attacker) {
        auto& type = attacker->BaseData();
        panel.AddHeaderLabel(attacker->Name() + " attacks");
        panel.AddSubLabelT("atk", attacker->data->atk, "atk");
        panel.AddSubLabelT("dam", std::to_string(type.damMin) + "-" + std::to_string(type.damMax), "damage");
    }
    panel.AddHeaderLabel(defender->Name() + " defends");
    panel.AddSubLabelT("def", defender->data->def, "def");
    if (!attacker || attacker->IsBuilding() || defender->IsBuilding()) return;
    bool first = true;
    // A defender is found only through sett.pos, so the position is certain to be set here.
    for (auto* m : MetModis(*attacker, *sett.pos)) {
        if (first) panel.AddHeaderLabelT("fightmodi");
        first = false;
        panel.AddImageLabel(m->Desc().value_or(m->Name()), m->Sprite());
    }
}

}  // namespace Classes::Actions
