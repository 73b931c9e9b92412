#pragma once
// The record pages with the running game: the acting player's element on its field with its
// modified values, the actions of records and elements, an element's run and the round.
#include "library/RecordPages.h"

namespace Actions {

class RecordPagesRules : public Libraries::RecordPages {
  public:
    void BuildingUnit(Libraries::Buildings::BaseDataBuildingUnit& record, UI::PanelBuilder& panel) override;
    void Building(Libraries::Buildings::DataBuilding& record, UI::PanelBuilder& panel,
                  MapElements::MapElementInfo* onMap, const Tools::KVector* pos) override;
    void Unit(Libraries::Units::DataUnit& record, UI::PanelBuilder& panel, MapElements::MapElementInfo* onMap,
              const Tools::KVector* pos) override;
    void Element(Libraries::Elements::Element& record, UI::PanelBuilder& panel) override;
    void Item(Libraries::Items::Item& record, UI::PanelBuilder& panel) override;
    void ItemOwn(Libraries::Items::Item& record, UI::PanelBuilder& panel, MapElements::MapElementInfo& wearer) override;
    void Round(Libraries::Rounds::Round& record, UI::PanelBuilder& panel) override;
    void Spell(Libraries::Spells::Spell& record, UI::PanelBuilder& panel) override;
    void Spell(Libraries::Spells::Spell& record, UI::PanelBuilder& panel, MapElements::MapElementInfo* caster,
               const Tools::KVector* pos) override;
};

}  // namespace Actions
