#pragma once
// The actions that first let the player pick one record of a library: a building to build, a unit to
// train, a known spell to cast or a new spell to learn. The choice window has one tab per developed
// element plus the player's last choices, or one plain list when the holder names the records.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/BuildingUnitRecords.h"
#include "library/RoundSpellRecords.h"
#include "rules/actions/ActionUI.h"
#include "rules/actions/BasePerformAction.h"

namespace Classes::Actions {

// The last choices of an action, kept in the player option "last" + key: newest first, each once.
class SelectElementPref {
  public:
    static constexpr size_t Max = 11;
    static std::vector<std::string> Read(Players::Player& player, const std::string& actionKey);
    static void Update(Players::Player& player, const std::string& actionKey, const std::string& id);
};

template <class TMgmt, class TRec> class BaseSelectElementAction : public BasePerformAction {
  public:
    using BasePerformAction::BasePerformAction;
    using BasePerformAction::Perform;

    // A non-empty setting names the records offered: "allowed" = id;id.
    ActionHolder Create(const std::string& setting) override;
    // Opens the choice window; the cost is paid already.
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;

    virtual TMgmt& Objects() = 0;
    // Offers the record of key in set when its final requirements pass; disabled with the first unmet
    // requirement. close closes the window the entry sits in.
    virtual void AddObject(Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                           const std::string& key, std::vector<::Actions::ActionSplitEntry>& set,
                           const std::function<void()>& close);
    // The entry that carries the choice out.
    ::Actions::ActionSplitEntry CreateSplitElement(TRec& obj, MapElements::MapElementInfo* info,
                                                   const Tools::KVector& pos, const std::function<void()>& close);
    // What choosing obj does for the element at the field.
    virtual void Chosen(TRec& obj, Players::Player& player, MapElements::MapElementInfo& go,
                        const Tools::KVector& pos) = 0;

  protected:
    // Whether the record belongs in this action's offer at all (the spell book's part).
    virtual bool Offers(TRec& obj, MapElements::MapElementInfo* info) { return true; }
};

class ActionBuild
    : public BaseSelectElementAction<Libraries::Buildings::DataBuildingMgmt, Libraries::Buildings::DataBuilding> {
  public:
    ActionBuild() : BaseSelectElementAction("build") {}
    using BaseSelectElementAction::Perform;
    // A field that holds a building already is refused before anything is offered.
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    Libraries::Buildings::DataBuildingMgmt& Objects() override;
    void Chosen(Libraries::Buildings::DataBuilding& obj, Players::Player& player, MapElements::MapElementInfo& go,
                const Tools::KVector& pos) override;
    // The building for the player's nearest town with the cost; refusals go to the panel.
    static void Build(Players::Player& player, const std::string& type, const Tools::KVector& pos,
                      const Tools::OrderedMap<std::string, int>& cost, bool fromBuilding);
};

class ActionTrain : public BaseSelectElementAction<Libraries::Units::DataUnitMgmt, Libraries::Units::DataUnit> {
  public:
    ActionTrain() : BaseSelectElementAction("train") {}
    Libraries::Units::DataUnitMgmt& Objects() override;
    void Chosen(Libraries::Units::DataUnit& obj, Players::Player& player, MapElements::MapElementInfo& go,
                const Tools::KVector& pos) override;
    static void Train(Players::Player& player, const std::string& type, const Tools::KVector& pos,
                      const Tools::OrderedMap<std::string, int>& cost, bool fromBuilding);
};

class ActionMagic : public BaseSelectElementAction<Libraries::Spells::SpellMgmt, Libraries::Spells::Spell> {
  public:
    ActionMagic() : BaseSelectElementAction("magic") {}
    using BaseSelectElementAction::Perform;
    // NextRound ends a wait for the points: the spell in "waiting" is cast.
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    Libraries::Spells::SpellMgmt& Objects() override;
    void Chosen(Libraries::Spells::Spell& obj, Players::Player& player, MapElements::MapElementInfo& go,
                const Tools::KVector& pos) override;
    // Starts the target selection of the spell for the caster; the price is paid.
    static void Cast(const std::string& spell, Players::Player* player, MapElements::MapElementInfo& caster);

  protected:
    bool Offers(Libraries::Spells::Spell& obj, MapElements::MapElementInfo* info) override;
};

class ActionSpellLearn : public BaseSelectElementAction<Libraries::Spells::SpellMgmt, Libraries::Spells::Spell> {
  public:
    ActionSpellLearn() : BaseSelectElementAction("spellLearn") {}
    using BaseSelectElementAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    Libraries::Spells::SpellMgmt& Objects() override;
    void Chosen(Libraries::Spells::Spell& obj, Players::Player& player, MapElements::MapElementInfo& go,
                const Tools::KVector& pos) override;
    static int Price(const Libraries::Spells::Spell& spell) { return 10 * spell.cost; }
    static void Learn(const std::string& spell, MapElements::MapElementInfo& learner);

  protected:
    bool Offers(Libraries::Spells::Spell& obj, MapElements::MapElementInfo* info) override;
};

// An entry of the upgrade window: the target type, what it costs beyond the current type, and the
// material choice before the element becomes it.
class BuildUpgradeSplitElement {
  public:
    std::string build;  // the target type
    bool building = true;
    int64_t go = -1;  // the element's uid
    Tools::KVector pos;
    std::weak_ptr<::Actions::IActionSplitWindow> window;

    void ShowDetail(UI::PanelBuilder& panel);
    void Perform();
    ::Actions::ActionSplitEntry Entry(std::shared_ptr<BuildUpgradeSplitElement> self);
};

}  // namespace Classes::Actions
