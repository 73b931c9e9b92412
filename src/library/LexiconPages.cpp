// The lexicon pages of the game library's records: what a player reads about a building, unit,
// nation, element, resource, craft, item, fight modifier or spell, in the lexicon and beside the
// choices of the running game. What shows the running game is the installed RecordPages'.
#include <stdexcept>

#include "library/BuildingUnitRecords.h"
#include "library/CoatCraftItemRecords.h"
#include "library/L.h"
#include "library/NationRecords.h"
#include "library/PanelBuilder.h"
#include "library/RecordPages.h"
#include "library/RoundSpellRecords.h"
#include "library/T.h"
#include "library/terrain/TerrainMgmt.h"

namespace Libraries {

qe::Seam<RecordPages>& PagesSeam() {
    static qe::Seam<RecordPages> seam("Libraries::Pages");
    return seam;
}

RecordPages& Pages() { return PagesSeam().Get(); }

Res::Resource& PageResource(const std::string& id) {
    if (!L::b || !L::b->res) throw Tools::MissingMemberError("Can not find " + id + " in resource");
    return (*L::b->res)[id];
}

namespace Buildings {

void BaseDataBuildingUnit::ShowLexicon(UI::PanelBuilder& panel) { Pages().BuildingUnit(*this, panel); }

void DataBuilding::ShowLexicon(UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    Pages().Building(*this, panel, onMap, pos);
}

void DataBuilding::ShowWorker(UI::PanelBuilder& panel) {
    if (worker > 0)
        PageResource("inhabitant").AddImageLabel(panel, worker);
    else if (worker < 0)
        PageResource("worker").AddImageLabel(panel, -worker);
}

}  // namespace Buildings

namespace Units {

void DataUnit::ShowLexicon(UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap, const Tools::KVector* pos) {
    Pages().Unit(*this, panel, onMap, pos);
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

void Element::ShowLexicon(UI::PanelBuilder& panel) { Pages().Element(*this, panel); }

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

void Item::ShowLexicon(UI::PanelBuilder& panel) { Pages().Item(*this, panel); }

void Item::ShowOwn(UI::PanelBuilder& panel, MapElements::MapElementInfo& wearer) {
    Pages().ItemOwn(*this, panel, wearer);
}

}  // namespace Items

namespace Rounds {

void Round::ShowLexicon(UI::PanelBuilder& panel) { Pages().Round(*this, panel); }

}  // namespace Rounds

namespace Spells {

void Spell::ShowLexicon(UI::PanelBuilder& panel) { Pages().Spell(*this, panel); }

void Spell::ShowLexicon(UI::PanelBuilder& panel, MapElements::MapElementInfo* caster, const Tools::KVector* pos) {
    Pages().Spell(*this, panel, caster, pos);
}

}  // namespace Spells

}  // namespace Libraries
