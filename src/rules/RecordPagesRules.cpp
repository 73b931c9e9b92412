/*
 * Fills the detail pages of buildings, units, elements, items, rounds and spells by adding labels,
 * requirements and actions to a panel in display order. Pages without a field or element show the
 * record's plain numbers, while pages for a field run build time and view through the modifiers
 * there. For buildings and units, ShowField decides between the general page, the record at a
 * field, and the acting player's own element with its current values. Helpers receive the element
 * and position as pointers, where null means that there is none.
 */
#include "rules/RecordPagesRules.h"

#include <optional>

#include "library/BuildingUnitRecords.h"
#include "library/CoatCraftItemRecords.h"
#include "library/GameContext.h"
#include "library/LClass.h"
#include "library/NationRecords.h"
#include "library/PanelBuilder.h"
#include "library/RoundSpellRecords.h"
#include "library/T.h"
#include "rules/Modifier.h"
#include "rules/actions/BasePerformAction.h"
#include "world/ElementRuns.h"
#include "world/GameRoundMgmt.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"

namespace Actions {

namespace {

using Libraries::PageResource;
using Libraries::T;

// May be null, which ShowField tests before it asks for ownership.
Players::Player* Acting() { return Libraries::GameContext::Get().ActPlayer(); }

// A value after the named modifier at the field, with its text ("7 (5)" when it changed). Without a
// field or a modifier of that name the value stays as it is.
std::pair<int, std::string> Modified(const std::string& modi, int standard, const Tools::KVector* pos) {
    auto* lib = Modifiers::ModifierLibIfAny();
    if (!pos || !lib || !lib->ContainsKey(modi)) return {standard, std::to_string(standard)};
    // CalcText truncates: a standard of 5 with 50 percent is 7.5 and is shown as 7 beside the 5.
    return (*lib)[modi].CalcText(standard, Acting(), *pos);
}

// The record that names a value on the page: the modifier of that id, else the resource.
Libraries::BaseData& Namer(const std::string& id) {
    if (auto* lib = Modifiers::ModifierLibIfAny(); lib && lib->ContainsKey(id)) return (*lib)[id];
    return PageResource(id);
}

void ShowActions(ActionHolders& list, UI::PanelBuilder& panel, Players::Player* player,
                 MapElements::MapElementInfo* onMap, const Tools::KVector* pos, const std::string& title = "action") {
    // The position is copied into an optional, so a missing field stays distinguishable from a
    // real one at the origin.
    std::optional<Tools::KVector> at;
    if (pos) at = *pos;
    Classes::Actions::ActionDisplaySettings sett(panel, player, onMap, at, nullptr);
    BuildPanelT(list, sett, title);
}

void ShowInner(Libraries::Buildings::BaseDataBuildingUnit& record, UI::PanelBuilder& panel,
               MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    // The qualified call skips virtual dispatch and shows just the base part; the rest of the page
    // is added below.
    record.BaseData::ShowLexicon(panel);
    auto [time, timeText] = Modified("buildTime", record.buildTime, pos);
    PageResource("buildTime").AddSubLabel(panel, time, "roundUnit", timeText);
    // An element on the map has a visibility range of its own that may differ from its type's, so
    // it takes precedence before the modifier is applied. Attack and defence below choose the same
    // way but are shown without modifiers.
    auto [view, viewText] = Modified("view", onMap ? onMap->data->visibilityRange : record.visibilityRange, pos);
    Namer("view").AddSubLabel(panel, view, "field", viewText);
    record.ShowWorker(panel);
    int a = onMap ? onMap->data->atk : record.atk;
    int d = onMap ? onMap->data->def : record.def;
    // The heading appears if either value is above zero.
    if (a > 0 || d > 0) panel.AddHeaderLabelT("fight");
    panel.AddSubLabelT("atk", a, "atk");
    panel.AddSubLabelT("def", d, "def");
    panel.AddResT("constructionCost", record.cost);
    reqs::BuildPanel(record.req, panel, T("constructionReq"), nullptr, pos);
    panel.AddModi(record.modi);
}

// The page for a field: with an element of the acting player its own values and actions, with a
// foreign one the general page.
void ShowField(Libraries::Buildings::BaseDataBuildingUnit& record, UI::PanelBuilder& panel,
               MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    // No element here: the record is shown as it would count at pos, which may itself be null, and
    // its actions are built for the acting player.
    if (!onMap) {
        ShowInner(record, panel, nullptr, pos);
        ShowActions(record.action, panel, Acting(), nullptr, pos);
        return;
    }
    Players::Player* acting = Acting();
    // Without an acting player ownership cannot be decided, so that case gets the general page
    // too. This keeps a foreign element's current values and actions off the panel.
    if (!acting || !onMap->Owner(acting->id)) {
        record.ShowLexicon(panel);
        return;
    }
    // The element's own position replaces the one passed in, so modifiers, requirements and
    // actions all refer to where it stands.
    Tools::KVector at = onMap->Pos();
    ShowInner(record, panel, onMap, &at);
    // Takes the actions from the element's data rather than from the record, since the two lists
    // can differ.
    ShowActions(onMap->data->action, panel, &onMap->Player(), onMap, &at);
}

}  // namespace

// The page without a field: numbers come straight from the record, and the actions get neither
// player, element nor position.
void RecordPagesRules::BuildingUnit(Libraries::Buildings::BaseDataBuildingUnit& record, UI::PanelBuilder& panel) {
    record.BaseData::ShowLexicon(panel);
    PageResource("buildTime").AddSubLabel(panel, record.buildTime, "roundUnit");
    PageResource("view").AddSubLabel(panel, record.visibilityRange, "field");
    record.ShowWorker(panel);
    panel.AddResT("constructionCost", record.cost);
    reqs::BuildPanel(record.req, panel, T("constructionReq"), nullptr);
    panel.AddModi(record.modi);
    ShowActions(record.action, panel, nullptr, nullptr, nullptr);
}

void RecordPagesRules::Building(Libraries::Buildings::DataBuilding& record, UI::PanelBuilder& panel,
                                MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    // An element of the wrong kind is dropped, not refused: with a unit passed in, the building is
    // shown for the field as if no element had been given.
    ShowField(record, panel, onMap && onMap->IsBuilding() ? onMap : nullptr, pos);
}

void RecordPagesRules::Unit(Libraries::Units::DataUnit& record, UI::PanelBuilder& panel,
                            MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    ShowField(record, panel, onMap && !onMap->IsBuilding() ? onMap : nullptr, pos);
}

void RecordPagesRules::Element(Libraries::Elements::Element& record, UI::PanelBuilder& panel) {
    record.BaseData::ShowLexicon(panel);
    reqs::BuildPanel(record.req, panel, "Requirements for development", nullptr);
    // Progress is shown only if a library is set and it has a run for this element; either may be
    // absent.
    if (Libraries::LClass::s)
        if (auto* run = Libraries::LClass::s->ElementRun(record.id)) run->ShowDetail(panel);
}

void RecordPagesRules::Item(Libraries::Items::Item& record, UI::PanelBuilder& panel) {
    record.BaseData::ShowLexicon(panel);
    reqs::BuildPanel(record.req, panel, nullptr);
    ShowActions(record.action, panel, nullptr, nullptr, nullptr);
}

// The page of an item on its wearer: requirements and actions are built against that element and
// its position, whereas Item leaves both open.
void RecordPagesRules::ItemOwn(Libraries::Items::Item& record, UI::PanelBuilder& panel,
                               MapElements::MapElementInfo& wearer) {
    record.BaseData::ShowLexicon(panel);
    Tools::KVector at = wearer.Pos();
    reqs::BuildPanel(record.req, panel, &wearer, &at);
    ShowActions(record.action, panel, Acting(), &wearer, &at);
}

void RecordPagesRules::Round(Libraries::Rounds::Round& record, UI::PanelBuilder& panel) {
    record.BaseData::ShowLexicon(panel);
    panel.AddSubLabel("Daytime", record.daytime);
    panel.AddSubLabel("Season", record.season);
    panel.AddModi(record.modi);
    // Above are the record's fixed values; the part below shows the running game's current round,
    // which need not be the record on this page.
    if (!Game::S::IsRunning()) return;
    panel.AddHeaderLabel("Actual");
    panel.AddLabel(Game::S::Round().GetRoundString());
}

void RecordPagesRules::Spell(Libraries::Spells::Spell& record, UI::PanelBuilder& panel) {
    record.BaseData::ShowLexicon(panel);
    panel.AddImageLabel(T("spellCost", record.cost), "ap");
    reqs::BuildPanel(record.req, panel, nullptr);
    reqs::BuildPanel(record.reqTarget, panel, nullptr);
    // The two outcomes are separate lists, so each gets its own title instead of the default one.
    ShowActions(record.action, panel, nullptr, nullptr, nullptr, "spellPerformSuccess");
    ShowActions(record.actionFail, panel, nullptr, nullptr, nullptr, "spellPerformFail");
}

void RecordPagesRules::Spell(Libraries::Spells::Spell& record, UI::PanelBuilder& panel,
                             MapElements::MapElementInfo* caster, const Tools::KVector* pos) {
    // Cost, chance and position below are all read from the caster, so without one the record's
    // general page is shown instead.
    if (!caster) {
        record.ShowLexicon(panel);
        return;
    }
    record.BaseData::ShowLexicon(panel);
    Tools::KVector at = caster->Pos();
    panel.AddImageLabel(T("spellCostUnit", record.cost, caster->data->ap), "ap");
    // The chance comes from the caster's own spell data, so it can differ between casters of the
    // same spell.
    panel.AddLabel(T("spellChance", caster->data->spells.CalcChance(record.id)));
    reqs::BuildPanel(record.req, panel, caster, &at);
    // These requirements concern the target, so the caster and its field are not handed over as
    // they are for the line above.
    reqs::BuildPanel(record.reqTarget, panel, nullptr);
    Players::Player* acting = Acting();
    ShowActions(record.action, panel, acting, caster, &at, "spellPerformSuccess");
    ShowActions(record.actionFail, panel, acting, caster, &at, "spellPerformFail");
}

}  // namespace Actions
