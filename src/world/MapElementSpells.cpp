/*
 * Keeps a caster's spell counts and carries out casts. PerformSpell settles the target, takes the
 * chance from the caster's book, records the cast and rolls. It then runs the spell's success or
 * failure actions and leaves a notification with the caster. Each cast changes the counts that the
 * next chance is worked out from.
 */
#include "world/MapElementSpells.h"

#include <algorithm>

#include "engine/Random.h"
#include "library/Errors.h"
#include "library/L.h"
#include "library/RoundSpellRecords.h"
#include "world/GameView.h"
#include "world/MapElementInfo.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace MapElements {

void MapElementSpells::Learn(const std::string& spell) {
    known.push_back(spell);
    count.Set(spell, 0);
}

bool MapElementSpells::Know(const std::string& spell) const {
    return std::find(known.begin(), known.end(), spell) != known.end();
}

// An unknown spell throws before either counter moves, so total and count stay in step.
void MapElementSpells::Cast(const std::string& spell) {
    int* c = count.Find(spell);
    if (!c) throw Tools::MissingMemberError("The spell " + spell + " is not in the spell book");
    ++*c;
    ++total;
}

// Practice with all spells lowers d, and repeats of this spell divide it. With difficult 30, total
// 10 and 4 casts of this spell, d is 120, then 30, and the chance is 70. Never cast, it stays at
// 120 and clamps to 0.
int MapElementSpells::CalcChance(const std::string& spell) const {
    auto& rec = (*Libraries::L::b->spells)[spell];
    int d = rec.difficult + 100 - total;
    if (const int* n = count.Find(spell); n && *n >= 1) d /= *n;
    return std::clamp(100 - d, 0, 100);
}

namespace {
int DefinitionCosts(const Actions::ActionHolders& list) {
    int sum = 0;
    for (auto& h : list.actions) sum += Actions::ActionRunner::Get().DefinitionCost(h.id);
    return sum;
}
}  // namespace

bool PerformSpell(Libraries::Spells::Spell& spell, Players::Player* player, MapElementInfo& caster,
                  const Tools::KVector& pos, bool ani) {
    using Game::S;
    MapElementInfo* target = S::MapElement(pos);
    if (!target) target = &caster;
    // Read before Cast, which raises both counters and would let this attempt improve its own
    // odds.
    int chance = caster.data->spells.CalcChance(spell.id);
    caster.data->spells.Cast(spell.id);
    int r = qe::Random::Range(0, 100);
    std::string success;
    if (r < chance) {
        caster.data->ap += DefinitionCosts(spell.action);
        auto mess = Actions::Performs(spell.action, Actions::ActionEvent::All, player, target, &pos);
        success = mess.value_or("");
        // A message from the success actions means they could not be carried out, so the cast
        // drops into the failure part below, and both messages end up in the notification.
        if (success.empty()) {
            if (ani) {
                if (!spell.animation.empty()) Game::GameView::Get().FieldAnimation(pos, spell.animation);
                Game::GameView::Get().PlaySound(spell.Sound);
                if (auto* u = dynamic_cast<Units::UnitInfo*>(&caster))
                    u->animator.IdleAnimation(u->DataUnit(), Units::UnitAnimatorType::Cast, 3);
            }
            caster.AddNoti(S::T("spellSuccess", spell.Name()), spell.Sprite());
            return true;
        }
    }
    caster.data->ap += DefinitionCosts(spell.actionFail);
    auto fail = Actions::Performs(spell.actionFail, Actions::ActionEvent::All, player, target, &pos).value_or("");
    if (ani) {
        Game::GameView::Get().FieldAnimation(pos, "broken");
        Game::GameView::Get().ShowPanelMessageError(S::T("spellError", spell.Name()), !caster.IsBuilding());
    }
    auto i = Game::MakeInfo(S::T("spellError", spell.Name()), spell.Sprite());
    i->desc = success + " " + fail;
    caster.AddNoti(i);
    return false;
}

void to_json(nlohmann::json& j, const MapElementSpells& s) { Tools::Saved::Write(j, s); }
void from_json(const nlohmann::json& j, MapElementSpells& s) { Tools::Saved::Read(j, s); }

}  // namespace MapElements
