#pragma once
// The parts of the records' lexicon pages that show the running game: an element on its field, the
// actions a record carries, the element's run, the round. The rules implement them; qm::Compose
// installs them. The pages of records without game state stay with the records (LexiconPages.cpp).
#include <string>

#include "engine/Seam.h"
#include "library/GameTypes.h"

namespace UI {
class PanelBuilder;
}

namespace Libraries {

namespace Buildings {
class BaseDataBuildingUnit;
class DataBuilding;
}  // namespace Buildings
namespace Units {
class DataUnit;
}
namespace Elements {
class Element;
}
namespace Items {
class Item;
}
namespace Rounds {
class Round;
}
namespace Spells {
class Spell;
}
namespace Res {
class Resource;
}

class RecordPages {
  public:
    virtual ~RecordPages() = default;
    virtual void BuildingUnit(Buildings::BaseDataBuildingUnit& record, UI::PanelBuilder& panel) = 0;
    // Only a building on the field is a building's element, only a unit a unit's.
    virtual void Building(Buildings::DataBuilding& record, UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap,
                          const Tools::KVector* pos) = 0;
    virtual void Unit(Units::DataUnit& record, UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap,
                      const Tools::KVector* pos) = 0;
    virtual void Element(Elements::Element& record, UI::PanelBuilder& panel) = 0;
    virtual void Item(Items::Item& record, UI::PanelBuilder& panel) = 0;
    virtual void ItemOwn(Items::Item& record, UI::PanelBuilder& panel, MapElements::MapElementInfo& wearer) = 0;
    virtual void Round(Rounds::Round& record, UI::PanelBuilder& panel) = 0;
    virtual void Spell(Spells::Spell& record, UI::PanelBuilder& panel) = 0;
    virtual void Spell(Spells::Spell& record, UI::PanelBuilder& panel, MapElements::MapElementInfo* caster,
                       const Tools::KVector* pos) = 0;
};

// The installed pages (qm::Compose).
RecordPages& Pages();
qe::Seam<RecordPages>& PagesSeam();

// The resource record that names a value on a page; raises "Can not find <id> in resource".
Res::Resource& PageResource(const std::string& id);

}  // namespace Libraries
