#pragma once
// Resources into the town of the acting building or unit: fixed amounts once, every round or at a
// press (produce), and receipts worked off an order queue one per round (craft).
#include <string>

#include "rules/actions/BasePerformAction.h"

namespace Towns {
enum class ResType;
}
namespace Libraries::Crafts {
class Craft;
}

namespace Classes::Actions {

class ActionProduce : public BasePerformAction {
  public:
    ActionProduce() : BasePerformAction("produce") {}
    using BasePerformAction::Perform;
    // Books each "res-" entry in order; the first that fails ends the round's booking.
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    // Over the player's towns: no deposits, no modifier.
    void Perform(ActionEvent evt, Players::Player* player, ActionHolder& holder) override;
    void BuildPanel(ActionDisplaySettings& sett) override;
    // "once" or "turn" first, then "res:amount" items; a used resource also becomes a "res" requirement.
    ActionHolder Create(const std::string& setting) override;

    // Books one resource into the element's town, drawing on a deposit of the field. False when
    // nothing could be booked (an empty deposit, no town, a store that cannot pay).
    bool ProduceOneRes(ActionEvent evt, MapElements::MapElementInfo* info, const Tools::KVector& pos, int val,
                       const std::string& res);
    // Produce for the round update, Construction at its end, Gift for the rest.
    static Towns::ResType BookingOf(ActionEvent evt);

  protected:
    explicit ActionProduce(std::string key) : BasePerformAction(std::move(key)) {}
};

class ActionCraft : public ActionProduce {
  public:
    ActionCraft() : ActionProduce("craft") {}
    using ActionProduce::Perform;
    // From its button and at every round update, whatever the trigger.
    bool Is(const ActionHolder& holder, ActionEvent type) override;
    // Direct opens the craft window; NextRound works the head of the queue.
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    // Crafting needs a workplace on the map.
    void Perform(ActionEvent evt, Players::Player* player, ActionHolder& holder) override;
    // The setting names the receipt category the window offers.
    ActionHolder Create(const std::string& setting) override;

    // One round of the order "craft0".
    void NextStep(MapElements::MapElementInfo& info, const Tools::KVector& pos, ActionHolder& holder);
    // The receipts of the holder's category the window lists for the element at the field.
    static std::vector<Libraries::Crafts::Craft*> Receipts(Players::Player* player, MapElements::MapElementInfo* info,
                                                           const Tools::KVector& pos, const ActionHolder& holder);
};

}  // namespace Classes::Actions
