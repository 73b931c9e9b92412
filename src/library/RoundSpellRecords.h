#pragma once
// The calendar (one record per round of a year) and the spells buildings and units can learn.
#include <string>

#include "library/ActionHolder.h"
#include "library/BaseMgmt.h"

namespace Libraries::Rounds {

class Round : public BaseData {
  public:
    Tools::OrderedMap<std::string, std::string> modi;  // in force during this round
    std::string season;                                // "winter" switches the winter pictures
    std::string daytime;

    // The translation of "round" + id.
    std::string Name() const override;
    void ShowLexicon(UI::PanelBuilder& panel) override;
    using BaseData::ShowLexicon;

    QM_SAVED_FIELDS(BaseData, modi, season, daytime)
};

class RoundMgmt : public BaseMgmt<Round> {
  public:
    RoundMgmt() : BaseMgmt<Round>("round") {}

    // The record whose id is the number's text.
    Round& Item(int id) const { return (*this)[std::to_string(id)]; }
    // Round n uses record n modulo the count, so the ids must be "0" .. "n-1" and there must be one.
    void AfterLoad() override;

  protected:
    void ParseElement(Round& ele, const std::string& header, const std::string& data) override;
};

}  // namespace Libraries::Rounds

namespace Libraries::Spells {

class Spell : public BaseData {
  public:
    Actions::ActionHolders action;      // performed on success
    Actions::ActionHolders actionFail;  // performed on failure
    int difficult = 0;
    int cost = 0;               // action points of a cast; learning costs ten times as much
    reqs::ReqHolder reqTarget;  // what a target field must meet
    std::string animation;      // field animation at the target on success

    void ShowLexicon(UI::PanelBuilder& panel) override;
    // The page for a caster: its chance and action points; no caster gives the general page.
    void ShowLexicon(UI::PanelBuilder& panel, MapElements::MapElementInfo* caster, const Tools::KVector* pos) override;
    using BaseData::ShowLexicon;

    QM_SAVED_FIELDS(BaseData, action, actionFail, difficult, cost, reqTarget, animation)
};

class SpellMgmt : public BaseMgmt<Spell> {
  public:
    SpellMgmt() : BaseMgmt<Spell>("spell") {}

  protected:
    void ParseElement(Spell& ele, const std::string& header, const std::string& data) override;
};

}  // namespace Libraries::Spells
