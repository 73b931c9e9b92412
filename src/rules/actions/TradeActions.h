#pragma once
// Moving resources through a town's store by the player's choice: buying at the market against the
// resources' prices (trade) and sending between two towns of one player (sendRes).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "rules/actions/BasePerformAction.h"

namespace qe::ui {
class Button;
}
namespace Towns {
class Town;
}
namespace Actions {
class IActionWindow;
}

namespace Classes::Actions {

class ActionTrade : public BasePerformAction {
  public:
    ActionTrade() : BasePerformAction("trade") {}
    using BasePerformAction::Perform;
    // The trade window of the element's town.
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    // The player's only town, or a chooser of its towns.
    void Perform(ActionEvent evt, Players::Player* player, ActionHolder& holder) override;
    // The setting filters what may be given ("sell...") or bought ("buy...").
    ActionHolder Create(const std::string& setting) override;
};

class ActionSendRes : public BasePerformAction {
  public:
    ActionSendRes() : BasePerformAction("sendRes") {}
    using BasePerformAction::Perform;
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    void Perform(ActionEvent evt, Players::Player* player, ActionHolder& holder) override;
    ActionHolder Create(const std::string& setting) override;
    // The send window from t to the other town of two, else a chooser of the destination.
    void SelectDest(Players::Player* player, ActionHolder& holder, Towns::Town& t);
};

// A window the actions may close later. The headless view owns its windows, so only a weak link is
// kept there; the scene's window object is a mere handle, held here so that a button can close it.
struct TradeWindowRef {
    std::weak_ptr<::Actions::IActionWindow> weak;
    std::shared_ptr<::Actions::IActionWindow> keep;

    static TradeWindowRef Of(const std::shared_ptr<::Actions::IActionWindow>& window);
    void Close() const;
};

// What may be given or sent from a town and what may be bought, in library order.
std::vector<std::string> TradeSellable(const Towns::Town& town, const std::string& filter);
std::vector<std::string> TradeBuyable(const std::string& filter);
// The panel window "Where do you want to trade?" with a button per town; a button closes it first.
void TradeTownChooser(const std::string& title, const std::vector<Towns::Town*>& towns,
                      const std::function<void(Towns::Town&)>& chosen);

// One open trade window; its fields follow the dropdowns. Every buy closes the window.
class ActionTradeWindow : public std::enable_shared_from_this<ActionTradeWindow> {
  public:
    static constexpr std::array<int, 4> Counts{1, 10, 100, 1000};

    std::string _sell;  // given
    std::string _buy;   // got
    int _town = -1;
    std::string filter;
    std::array<qe::Handle<qe::ui::Button>, 4> shop{};

    static std::shared_ptr<ActionTradeWindow> Open(Towns::Town& town, const std::string& filter);
    void BuildWindow();
    void UpdateButton();
    // What n units of _buy cost in _sell: rounded up, never below what the prices say.
    int Cost(int n) const;
    std::string ButtonText(int n) const;
    bool Shown(int n) const;
    void Shop(int count);

  private:
    TradeWindowRef window_;
};

class ActionSendResWindow : public std::enable_shared_from_this<ActionSendResWindow> {
  public:
    static constexpr std::array<int, 4> Counts{1, 10, 100, 1000};

    std::string _sell;
    int _town = -1;  // sender
    int _dest = -1;  // receiver
    std::string filter;
    std::array<qe::Handle<qe::ui::Button>, 4> shop{};

    static std::shared_ptr<ActionSendResWindow> Open(Towns::Town& from, Towns::Town& to, const std::string& filter);
    void BuildWindow();
    void UpdateButton();
    std::string ButtonText(int n) const;
    bool Shown(int n) const;
    void Shop(int count);

  private:
    TradeWindowRef window_;
};

}  // namespace Classes::Actions
