// The lexicon pages of the game library's records: what a player reads about a building, unit,
// nation, element, resource, craft, item, fight modifier or spell, in the lexicon and beside the
// choices of the running game.
#include <optional>

#include "library/BuildingUnitRecords.h"
#include "library/CoatCraftItemRecords.h"
#include "library/GameContext.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/NationRecords.h"
#include "library/RoundSpellRecords.h"
#include "library/T.h"
#include "library/terrain/TerrainMgmt.h"
#include "rules/Modifier.h"
#include "rules/actions/BasePerformAction.h"
#include "library/PanelBuilder.h"
#include "world/ElementRuns.h"
#include "world/GameRoundMgmt.h"
#include "world/S.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"

namespace Libraries {

namespace {

Players::Player* Acting() { return GameContext::Get().ActPlayer(); }

Res::Resource& ResRecord(const std::string& id) {
    if (!L::b || !L::b->res) throw Tools::MissingMemberError("Can not find " + id + " in resource");
    return (*L::b->res)[id];
}

// A value after the named modifier at the field, with its text ("7 (5)" when it changed). Without a
// field or a modifier of that name the value stays as it is.
std::pair<int, std::string> Modified(const std::string& modi, int standard, const Tools::KVector* pos) {
    auto* lib = Modifiers::ModifierLibIfAny();
    if (!pos || !lib || !lib->ContainsKey(modi)) return {standard, std::to_string(standard)};
    return (*lib)[modi].CalcText(standard, Acting(), *pos);
}

// The record that names a value on the page: the modifier of that id, else the resource.
BaseData& Namer(const std::string& id) {
    if (auto* lib = Modifiers::ModifierLibIfAny(); lib && lib->ContainsKey(id)) return (*lib)[id];
    return ResRecord(id);
}

void ShowActions(::Actions::ActionHolders& list, UI::PanelBuilder& panel, Players::Player* player,
             MapElements::MapElementInfo* onMap, const Tools::KVector* pos, const std::string& title = "action") {
    std::optional<Tools::KVector> at;
    if (pos) at = *pos;
    Classes::Actions::ActionDisplaySettings sett(panel, player, onMap, at, nullptr);
    Actions::BuildPanelT(list, sett, title);
}

}  // namespace

namespace Buildings {

void BaseDataBuildingUnit::ShowLexicon(UI::PanelBuilder& panel) {
    BaseData::ShowLexicon(panel);
    ResRecord("buildTime").AddSubLabel(panel, buildTime, "round");
    ResRecord("view").AddSubLabel(panel, visibilityRange, "field");
    ShowWorker(panel);
    panel.AddResT("constructionCost", cost);
    reqs::BuildPanel(req, panel, T("constructionReq"), nullptr);
    panel.AddModi(modi);
    ShowActions(action, panel, nullptr, nullptr, nullptr);
}

void BaseDataBuildingUnit::ShowFieldLexicon(UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap,
                                            const Tools::KVector* pos) {
    if (!onMap) {
        ShowInnerLexicon(panel, nullptr, pos);
        ShowActions(action, panel, Acting(), nullptr, pos);
        return;
    }
    Players::Player* acting = Acting();
    if (!acting || !onMap->Owner(acting->id)) {
        ShowLexicon(panel);
        return;
    }
    Tools::KVector at = onMap->Pos();
    ShowInnerLexicon(panel, onMap, &at);
    ShowActions(onMap->data->action, panel, &onMap->Player(), onMap, &at);
}

void BaseDataBuildingUnit::ShowInnerLexicon(UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap,
                                            const Tools::KVector* pos) {
    BaseData::ShowLexicon(panel);
    auto [time, timeText] = Modified("buildTime", buildTime, pos);
    ResRecord("buildTime").AddSubLabel(panel, time, "round", timeText);
    auto [view, viewText] = Modified("view", onMap ? onMap->data->visibilityRange : visibilityRange, pos);
    Namer("view").AddSubLabel(panel, view, "field", viewText);
    ShowWorker(panel);
    int a = onMap ? onMap->data->atk : atk;
    int d = onMap ? onMap->data->def : def;
    if (a > 0 || d > 0) panel.AddHeaderLabelT("fight");
    panel.AddSubLabelT("atk", a, "atk");
    panel.AddSubLabelT("def", d, "def");
    panel.AddResT("constructionCost", cost);
    reqs::BuildPanel(req, panel, T("constructionReq"), nullptr, pos);
    panel.AddModi(modi);
}

void DataBuilding::ShowLexicon(UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    ShowFieldLexicon(panel, onMap && onMap->IsBuilding() ? onMap : nullptr, pos);
}

void DataBuilding::ShowWorker(UI::PanelBuilder& panel) {
    if (worker > 0) ResRecord("inhabitant").AddImageLabel(panel, worker);
    else if (worker < 0) ResRecord("worker").AddImageLabel(panel, -worker);
}

}  // namespace Buildings

namespace Units {

void DataUnit::ShowLexicon(UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    ShowFieldLexicon(panel, onMap && !onMap->IsBuilding() ? onMap : nullptr, pos);
}

}  // namespace Units

namespace Nations {

void Nation::ShowLexicon(UI::PanelBuilder& panel) {
    BaseData::ShowLexicon(panel);
    panel.AddHeaderLabelT("general");
    Terrains::DataTerrain& home = Terrains::TerrainLib().Get(Terrain);
    panel.AddImageLabel("Home terrain: " + home.Name(), home.Sprite());
    panel.AddModi(Modi);
    if (elements.empty()) return;
    panel.AddHeaderLabel(T("element", static_cast<int>(elements.size())));
    for (const std::string& e : elements) {
        if (!L::b || !L::b->elements) throw Tools::MissingMemberError("Can not find " + e + " in element");
        (*L::b->elements)[e].AddImageLabel(panel);
    }
}

}  // namespace Nations

namespace Elements {

void Element::ShowLexicon(UI::PanelBuilder& panel) {
    BaseData::ShowLexicon(panel);
    reqs::BuildPanel(req, panel, "Requirements for development", nullptr);
    if (LClass::s)
        if (auto* run = LClass::s->ElementRun(id)) run->ShowDetail(panel);
}

}  // namespace Elements

namespace Res {

void Resource::ShowLexicon(UI::PanelBuilder& panel) {
    BaseData::ShowLexicon(panel);
    // The whole category: a resource of "food;luxury" is no plain food.
    if (category != "construction" && category != "food") return;
    panel.AddHeaderLabelT(category);
    panel.AddSubLabelT("hp", static_cast<double>(hp), "hp");
    panel.AddSubLabelT("ap", static_cast<double>(ap), "ap");
    panel.AddModi(modi);
}

void Resource::AddImageLabel(UI::PanelBuilder& panel, int count) { panel.AddImageLabel(Text(count), Sprite()); }

void Resource::AddImageLabel(UI::PanelBuilder& panel, const std::string& text) {
    panel.AddImageLabel(Text(text), Sprite());
}

}  // namespace Res

namespace Crafts {

void Craft::ShowLexicon(UI::PanelBuilder& panel) {
    BaseData::ShowLexicon(panel);
    panel.AddResT("craftReceipt", res);
    reqs::BuildPanel(req, panel, nullptr);
}

}  // namespace Crafts

namespace FightModis {

void FightModi::ShowLexicon(UI::PanelBuilder& panel) {
    BaseData::ShowLexicon(panel);
    reqs::BuildPanel(req, panel, nullptr);
}

}  // namespace FightModis

namespace Items {

void Item::ShowLexicon(UI::PanelBuilder& panel) {
    BaseData::ShowLexicon(panel);
    reqs::BuildPanel(req, panel, nullptr);
    ShowActions(action, panel, nullptr, nullptr, nullptr);
}

void Item::ShowOwn(UI::PanelBuilder& panel, MapElements::MapElementInfo& wearer) {
    BaseData::ShowLexicon(panel);
    Tools::KVector at = wearer.Pos();
    reqs::BuildPanel(req, panel, &wearer, &at);
    ShowActions(action, panel, Acting(), &wearer, &at);
}

}  // namespace Items

namespace Rounds {

void Round::ShowLexicon(UI::PanelBuilder& panel) {
    BaseData::ShowLexicon(panel);
    panel.AddSubLabel("Daytime", daytime);
    panel.AddSubLabel("Season", season);
    panel.AddModi(modi);
    if (!Game::S::IsRunning()) return;
    panel.AddHeaderLabel("Actual");
    panel.AddLabel(Game::S::Round().GetRoundString());
}

}  // namespace Rounds

namespace Spells {

void Spell::ShowLexicon(UI::PanelBuilder& panel) {
    BaseData::ShowLexicon(panel);
    panel.AddImageLabel(T("spellCost", cost), "ap");
    reqs::BuildPanel(req, panel, nullptr);
    reqs::BuildPanel(reqTarget, panel, nullptr);
    ShowActions(action, panel, nullptr, nullptr, nullptr, "spellPerformSuccess");
    ShowActions(actionFail, panel, nullptr, nullptr, nullptr, "spellPerformFail");
}

void Spell::ShowLexicon(UI::PanelBuilder& panel, MapElements::MapElementInfo* caster, const Tools::KVector* pos) {
    if (!caster) {
        ShowLexicon(panel);
        return;
    }
    BaseData::ShowLexicon(panel);
    Tools::KVector at = caster->Pos();
    panel.AddImageLabel(T("spellCostUnit", cost, caster->data->ap), "ap");
    panel.AddLabel(T("spellChance", caster->data->spells.CalcChance(id)));
    reqs::BuildPanel(req, panel, caster, &at);
    reqs::BuildPanel(reqTarget, panel, nullptr);
    Players::Player* acting = Acting();
    ShowActions(action, panel, acting, caster, &at, "spellPerformSuccess");
    ShowActions(actionFail, panel, acting, caster, &at, "spellPerformFail");
}

}  // namespace Spells

}  // namespace Libraries
