/*
 * Builds the split window that describes one building or unit. Base creates the window and adds
 * the common entries, and Complete later puts the information and lexicon pages in front, adds the
 * item page and help, and finishes it; in between, a caller can add pages of its own. An entry
 * does no drawing when it is made: ShowDetail fills the panel on request from the element's state
 * at that moment. Pages about the element go through ElementRef::Get, while the terrain page needs
 * just a terrain id and a position.
 */
#include "ui/info/MapElementInfoWindow.h"

#include "engine/Log.h"
#include "library/BuildingUnitRecords.h"
#include "library/CoatCraftItemRecords.h"
#include "library/Errors.h"
#include "library/FDataAction.h"
#include "library/L.h"
#include "library/RoundSpellRecords.h"
#include "library/T.h"
#include "library/improvements/Improvement.h"
#include "library/terrain/DataTerrain.h"
#include "map/GameMapData.h"
#include "map/MapContext.h"
#include "rules/actions/BasePerformAction.h"
#include "ui/help/Lexicon.h"
#include "ui/info/InfoEntries.h"
#include "ui/town/TownWindow.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "world/BuildingMgmt.h"
#include "world/Equipment.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace UI {

using Game::S;
using MapElements::MapElementInfo;

ElementRef::ElementRef(const MapElementInfo& e) : uid(e.Uid()), building(e.IsBuilding()) {}

// Buildings and units are looked up in separate registries, so the flag stored with the uid
// decides which one is asked. A failed lookup stays null through the cast, and an element that is
// still registered but dead is reported as null too.
MapElementInfo* ElementRef::Get() const {
    if (!S::IsRunning()) return nullptr;
    MapElementInfo* e = building ? static_cast<MapElementInfo*>(S::Building().ByUid(uid))
                                 : static_cast<MapElementInfo*>(S::Unit().ByUid(uid));
    return e && !e->IsDead() ? e : nullptr;
}

// The local static is built on the first call and shared from then on, so whoever installs a page
// and the window that asks for it reach the same seam.
qe::Seam<SplitElementPtr(MapElements::MapElementInfo&)>& InfoWindow::DebugEntry() {
    static qe::Seam<SplitElementPtr(MapElements::MapElementInfo&)> seam("UI::InfoWindow::DebugEntry");
    return seam;
}

// The window comes back unfinished and must still go through Complete, which calls Finish.
WindowBuilderSplit& InfoWindow::Base(MapElementInfo& element) {
    WindowBuilderSplit& w = WindowBuilderSplit::Create(element.Name());
    w.Add(std::make_shared<Classes::Actions::ActionDisplaySplitElement>(element));
    const Tools::KVector& pos = element.Pos();
    // Without map data there is no terrain page; the other entries do not depend on it.
    if (auto* map = Maps::MapContext::Data())
        w.Add(std::make_shared<MapElements::TerrainSplitElement>(map->Level(pos.level).Terrain(pos.x, pos.y, false).id,
                                                                 pos));
    if (Towns::Town* town = element.Town())
        w.Add(std::make_shared<Players::Kingdoms::CameraTownSplitElement>(w, *town));
    if (S::Debug()) {
        // Two checks are needed: the seam may be empty, and an installed factory may still return
        // null for this element.
        if (DebugEntry().Installed())
            if (auto e = DebugEntry()(element)) w.Add(e);
        w.Add(std::make_shared<MapElements::DebugSpellSplitElement>(element));
    }
    if (auto* imps = Libraries::L::b ? Libraries::L::b->improvements : nullptr; imps && imps->Has(pos))
        if (auto* imp = imps->At(pos)) w.Add(std::make_shared<LexiconSplitElement>(*imp));
    // The lambda outlives this call, so it captures the handle by value and not the element. It
    // gives null once the element is gone, and a pointer it returns should not be kept beyond its
    // immediate use.
    ElementRef ref(element);
    w.Add(std::make_shared<InfosSplitElement>([ref]() -> Game::BaseInfoMgmt* {
        MapElementInfo* e = ref.Get();
        return e ? &e->data->info : nullptr;
    }));
    return w;
}

WindowBuilderSplit& InfoWindow::Complete(MapElementInfo& element, WindowBuilderSplit& w, SplitElementPtr lexicon,
                                         const std::string& help) {
    // The lexicon is added first and the information page second. Both ask for the front, so the
    // information page ends up above the lexicon.
    w.Add(std::move(lexicon), true);
    w.Add(std::make_shared<MapElements::MapElementSplitInfo>(element), true);
    if (element.IsBuilding())
        w.Add(std::make_shared<Items::BuildingItemSplitInfo>(element));
    else
        w.Add(std::make_shared<Items::UnitItemSplitInfo>(element));
    HelpMgmt::AddHelp(help, w);
    w.Finish();
    return w;
}

}  // namespace UI

namespace MapElements {

using Game::S;

MapElementSplitInfo::MapElementSplitInfo(MapElementInfo& info)
    : SplitElement(info.Name(), info.BaseData().Sprite()), _info(info) {}

// A lost element leaves the panel untouched. For a foreign element the method returns before it
// reads current points, news, construction or modifiers, so a line added below that return is
// shown to the owner alone.
void MapElementSplitInfo::ShowDetail(UI::PanelBuilder& panel) {
    MapElementInfo* e = _info.Get();
    if (!e) return;
    panel.AddImageLabel(e->Name(), e->Sprite());
    panel.AddHeaderLabel("Information");
    auto& type = e->BaseData();
    if (!e->Owner(S::ActPlayerID())) {
        // Another player's element: only what can be seen from outside.
        Players::Player& owner = e->Player();
        panel.AddSubLabel("Owner", owner.name, owner.Coat().Sprite());
        panel.AddSubLabel("HP", "?\?/" + std::to_string(type.hp), "hp");
        panel.AddSubLabel("AP", "?\?/" + std::to_string(type.ap), "ap");
        return;
    }
    if (auto last = e->data->info.LastInfo()) panel.RichText(*last);
    panel.AddSubLabel("HP", std::to_string(e->data->hp) + "/" + std::to_string(e->data->hpMax), "hp");
    panel.AddSubLabel("AP", std::to_string(e->data->ap) + "/" + std::to_string(e->data->apMax), "ap");
    if (e->IsUnderConstruction()) {
        // The dereference relies on IsUnderConstruction being true only while construction is set.
        Cost remaining = *e->data->construction;
        panel.AddResT("constructionOnGoing", remaining);
        panel.AddLabelT("constructionOnGoingDesc");
    }
    panel.AddModi(e->data->modi);
}

// Base classes are initialised before members, so the lookups here must use the parameter: _data
// is still unset at this point. The terrain library has to be loaded already.
TerrainSplitElement::TerrainSplitElement(const std::string& terrain, const Tools::KVector& pos)
    : SplitElement(Libraries::L::b->terrains->operator[](terrain).Name(),
                   Libraries::L::b->terrains->operator[](terrain).Sprite()),
      _data(terrain), _pos(pos) {}

// The terrain is looked up by id on each display, so no pointer into the library is kept. It
// passes a position and no element, the reverse of the building and unit lexicon pages.
void TerrainSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    (*Libraries::L::b->terrains)[_data].ShowLexicon(panel, nullptr, &_pos);
}

void TerrainSplitElement::Perform() { qe::Log::Warning("Not implemented"); }

DebugSpellSplitElement::DebugSpellSplitElement(MapElementInfo& info)
    : SplitElement("Spell", "magic"), _mapElementInfo(info) {}

void DebugSpellSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    MapElementInfo* e = _mapElementInfo.Get();
    if (!e) return;
    MapElementSpells& spells = e->data->spells;
    panel.AddHeaderLabelT("general");
    panel.AddSubLabel("Total", std::to_string(spells.total));
    panel.AddHeaderLabelT("spell");
    for (const std::string& id : spells.known) {
        auto& spell = (*Libraries::L::b->spells)[id];
        // A known spell need not have a counter: with a and b known and a count of 2 for a alone,
        // the page shows 2 and 0. Asking Contains first means the index is used for present ids
        // only.
        int n = spells.count.Contains(id) ? spells.count[id] : 0;
        panel.AddSubLabel(spell.Name(), std::to_string(n), spell.Sprite());
    }
}

void DebugSpellSplitElement::Perform() { qe::Log::Warning("Not implemented"); }

}  // namespace MapElements

namespace Buildings {

BuildingLexiconInfo::BuildingLexiconInfo(MapElements::MapElementInfo& building)
    : SplitElement("Lexicon", "lexicon"), _unit(building) {}

void BuildingLexiconInfo::ShowDetail(UI::PanelBuilder& panel) {
    if (auto* e = _unit.Get()) e->BaseData().ShowLexicon(panel, e, nullptr);
}

}  // namespace Buildings

namespace Units {

UnitLexiconInfo::UnitLexiconInfo(MapElements::MapElementInfo& unit) : SplitElement("lexicon", "lexicon"), _unit(unit) {}

void UnitLexiconInfo::ShowDetail(UI::PanelBuilder& panel) {
    if (auto* e = _unit.Get()) e->BaseData().ShowLexicon(panel, e, nullptr);
}

}  // namespace Units

namespace Items {

ItemSplitInfo::ItemSplitInfo(MapElements::MapElementInfo& info)
    : SplitElement(Libraries::L::b->items->Name(), Libraries::L::b->items->Sprite()), _info(info) {}

void ItemSplitInfo::ShowDetail(UI::PanelBuilder& panel) {
    if (auto* e = _info.Get()) Equipment::ShowPage(panel, *e);
}

}  // namespace Items

namespace Classes::Actions {

ActionDisplaySplitElement::ActionDisplaySplitElement(MapElements::MapElementInfo& info)
    : SplitElement("Actions", Libraries::L::b->actions->Sprite()), _info(info) {}

// The panels are built for the element's owner, who need not be the active player. Each settings
// object points at a holder inside the element's own list, so building a panel must not add or
// remove holders.
void ActionDisplaySplitElement::ShowDetail(UI::PanelBuilder& panel) {
    MapElements::MapElementInfo* e = _info.Get();
    if (!e) return;
    Players::Player* owner = &e->Player();
    for (ActionHolder& holder : e->data->action.actions) {
        ActionDisplaySettings sett(panel, owner, e, e->Pos(), &holder);
        ::Actions::PerformAction(holder).BuildPanel(sett);
    }
}

// The information and lexicon pages ignore Perform, but here a call counts as a programming error
// and throws.
void ActionDisplaySplitElement::Perform() { throw Tools::NotImplementedError("The actions page is for reading only"); }

}  // namespace Classes::Actions
