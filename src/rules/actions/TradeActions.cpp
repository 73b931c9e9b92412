/*
 * Offers windows in which a town swaps one resource for another or sends resources to another town
 * of the same player. Both actions keep their setting as a filter in the holder, settle which
 * towns take part, with a chooser if there are several, and then open a window object. That object
 * holds town ids and the chosen resources; each choice refreshes the buttons, and a press checks
 * the store again before it books. The callbacks in the panel share ownership of the window
 * object, which is why it has to be created through Open.
 */
#include "rules/actions/TradeActions.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "library/Errors.h"
#include "library/NationRecords.h"
#include "library/PanelBuilder.h"
#include "library/T.h"
#include "rules/RulesScreen.h"
#include "rules/actions/ActionUI.h"
#include "world/Lib.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"

namespace Classes::Actions {

using Game::S;

namespace {

const std::string NoTown = "No town for trading.";

// A filter binds only the side it starts with. "sell:wood" limits selling to ids that occur in
// that text and leaves buying open, and an empty filter lets everything pass.
bool Passes(const std::string& filter, const std::string& side, const std::string& id) {
    return filter.rfind(side, 0) != 0 || filter.find(id) != std::string::npos;
}

// A holder without the entry gives an empty filter, so nothing is restricted.
std::string Filter(const ActionHolder& holder) {
    auto* f = holder.data.Find("trade");
    return f ? *f : std::string();
}

Libraries::Res::Resource& Res(const std::string& id) { return Game::Lib::Res()[id]; }

Towns::Town* TownOf(MapElements::MapElementInfo* info) { return info ? info->Town() : nullptr; }

void Error(const std::string& text) { ::Actions::ActionUI::Get().ShowPanelMessageError(text, false); }

// Shows or hides a button and sets its text; nothing for a recorded panel.
void ShowButton(const qe::Handle<qe::ui::Button>& b, bool shown, const std::string& text) {
    auto* button = b.Get();
    if (!button) return;
    ::Actions::RulesScreen::Get().SetButtonText(*button, text);
    button->Object().SetActive(shown);
}

std::string TradeSound() {
    auto& lib = ActionLib();
    // Falls back to the plain click when the library has no trade action.
    return lib.ContainsKey("trade") ? lib["trade"].sound : std::string("click");
}

// The trade and the send window alike: a window with nothing to offer says so and can only be closed.
void FinishEmpty(::Actions::IActionWindow& window, UI::PanelBuilder& panel, const std::string& message) {
    panel.AddLabel(message);
    window.AddClose();
    window.Finish();
}

// What the town may give, by name and store, under the header; choosing updates the buttons.
template <class W>
void AddSellDropdown(const std::shared_ptr<W>& self, UI::PanelBuilder& panel, const Towns::Town& town,
                     const std::vector<std::string>& sell, const std::string& header) {
    // Titles run parallel to the ids in sell, so both lists must keep the same order and length.
    std::vector<std::string> titles;
    for (auto& id : sell) titles.push_back(Res(id).Text(town.GetRes(id)));
    panel.AddHeaderLabel(header);
    // The callback owns the window object, so its state lives on after Open has returned.
    panel.AddDropdown(sell, self->_sell, titles, [self](const std::string& id) {
        self->_sell = id;
        self->UpdateButton();
    });
}

// One button per count, each doing its shop of that many (which closes the window), then the close
// button, and the window is done.
template <size_t N>
void FinishWithShopButtons(::Actions::IActionWindow& window, UI::PanelBuilder& panel, const std::array<int, N>& counts,
                           std::array<qe::Handle<qe::ui::Button>, N>& shop, const std::function<std::string(int)>& text,
                           const std::function<void(int)>& shopAndClose) {
    std::string sound = TradeSound();
    for (size_t i = 0; i < N; ++i) {
        // Copied for each button, so that every callback keeps its own count.
        int n = counts[i];
        // The handle goes to the same index as its count, which UpdateButton relies on. The
        // callback takes a copy of shopAndClose, because the button outlives this call.
        shop[i] = panel.AddButton(
            text(n), [shopAndClose, n] { shopAndClose(n); }, sound);
    }
    window.AddClose();
    window.Finish();
}

}  // namespace

TradeWindowRef TradeWindowRef::Of(const std::shared_ptr<::Actions::IActionWindow>& window) {
    TradeWindowRef r;
    r.weak = window;
    // With a real interface the reference also owns the window; headless it only observes it, so
    // it does not prolong the window's life there.
    if (!::Actions::ActionUI::Headless()) r.keep = window;
    return r;
}

void TradeWindowRef::Close() const {
    // Does nothing if the window is already gone.
    if (auto w = weak.lock()) w->Close();
}

std::vector<std::string> TradeSellable(const Towns::Town& town, const std::string& filter) {
    std::vector<std::string> out;
    // The price must be above 0 because Cost divides by the price of the resource given away.
    for (auto* r : Game::Lib::Res().Values())
        if (r->price > 0 && town.GetRes(r->id) > 0 && Passes(filter, "sell", r->id)) out.push_back(r->id);
    return out;
}

std::vector<std::string> TradeBuyable(const std::string& filter) {
    std::vector<std::string> out;
    // Unlike selling, this looks at no store: the goods bought do not come from a town.
    for (auto* r : Game::Lib::Res().Values())
        if (r->price > 0 && Passes(filter, "buy", r->id)) out.push_back(r->id);
    return out;
}

void TradeTownChooser(const std::string& title, const std::vector<Towns::Town*>& towns,
                      const std::function<void(Towns::Town&)>& chosen) {
    auto window = ::Actions::ActionUI::Get().CreateWindow(title);
    auto ref = TradeWindowRef::Of(window);
    for (auto* t : towns) {
        // The id is captured rather than the pointer, since the town may be gone by the time the
        // button is pressed; then only the chooser closes.
        int id = t->id;
        window->Panel().AddImageTextButton(
            t->name, "town",
            [ref, id, chosen] {
                // Closed first, because the chosen callback may open the next window.
                ref.Close();
                if (auto* town = S::Towns().Find(id)) chosen(*town);
            },
            "click");
    }
    window->AddClose();
    window->Finish();
}

// --- trade

ActionHolder ActionTrade::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    // Stored whole under "trade", where Filter finds it when the action is performed.
    h.data.Set("trade", setting);
    return h;
}

void ActionTrade::Perform(ActionEvent, Players::Player*, MapElements::MapElementInfo* info, const Tools::KVector&,
                          ActionHolder& holder) {
    auto* town = TownOf(info);
    if (!town) {
        Error(NoTown);
        return;
    }
    ActionTradeWindow::Open(*town, Filter(holder));
}

void ActionTrade::Perform(ActionEvent, Players::Player* player, ActionHolder& holder) {
    if (!player) throw Tools::NotImplementedError("Action trade needs a player");
    auto towns = S::Towns().GetByPlayer(player->id);
    // Copied out of the holder, so the chooser's callback does not depend on the holder still
    // existing.
    std::string filter = Filter(holder);
    // No town is an error, a single one opens the window at once, and more than one asks the
    // player first.
    if (towns.empty())
        Error(NoTown);
    else if (towns.size() == 1)
        ActionTradeWindow::Open(*towns[0], filter);
    else
        TradeTownChooser("Where do you want to trade?", towns,
                         [filter](Towns::Town& t) { ActionTradeWindow::Open(t, filter); });
}

std::shared_ptr<ActionTradeWindow> ActionTradeWindow::Open(Towns::Town& town, const std::string& filter) {
    // Has to be a shared pointer before BuildWindow runs, since that calls shared_from_this.
    auto w = std::make_shared<ActionTradeWindow>();
    w->_town = town.id;
    w->filter = filter;
    w->BuildWindow();
    return w;
}

int ActionTradeWindow::Cost(int n) const {
    double buy = Res(_buy).price, sell = Res(_sell).price;
    // Rounded up in the town's disfavour, so a trade is never cheaper than the prices say. Buying
    // 10 at price 3 and paying with goods at price 4 costs 30 / 4 = 7.5, thus 8.
    return static_cast<int>(std::ceil(n * buy / sell));
}

std::string ActionTradeWindow::ButtonText(int n) const {
    return Libraries::T("tradeAction", Res(_sell).Text(Cost(n)), Res(_buy).Text(n));
}

bool ActionTradeWindow::Shown(int n) const {
    auto* town = S::Towns().Find(_town);
    // The order matters: both choices must be set before Cost looks up their prices. Trading a
    // resource for itself is ruled out as well.
    return town && !_sell.empty() && !_buy.empty() && _buy != _sell && town->GetRes(_sell) >= Cost(n);
}

void ActionTradeWindow::BuildWindow() {
    auto& town = S::Town(_town);
    auto window = ::Actions::ActionUI::Get().CreateWindow(ActionLib()["trade"].Name());
    window_ = TradeWindowRef::Of(window);
    auto& panel = window->Panel();
    auto self = shared_from_this();
    auto sell = TradeSellable(town, filter);
    // Ends here without shop buttons; their handles stay unset and the window can only be closed.
    if (sell.empty()) return FinishEmpty(*window, panel, Libraries::T("tradeSellError"));
    _sell = sell.front();
    AddSellDropdown(self, panel, town, sell, Libraries::T("tradeSell"));
    auto buy = TradeBuyable(filter);
    if (buy.empty()) return FinishEmpty(*window, panel, Libraries::T("tradeBuyError"));
    // Preset to something other than what is given, so the window opens with buys to choose.
    _buy = buy.front();
    // If the only resource on offer is the one given away, the preset stays equal to it and Shown
    // hides every button until the player picks something else to give.
    for (auto& id : buy)
        if (id != _sell) {
            _buy = id;
            break;
        }
    std::vector<std::string> titles;
    for (auto& id : buy) titles.push_back(Res(id).Name());
    panel.AddHeaderLabel(Libraries::T("tradeBuy"));
    panel.AddDropdown(buy, _buy, titles, [self](const std::string& id) {
        self->_buy = id;
        self->UpdateButton();
    });
    // The text callback is used only while the buttons are built, so a plain this is enough. The
    // shop callback runs later and must own the object.
    FinishWithShopButtons(
        *window, panel, Counts, shop, [this](int n) { return ButtonText(n); },
        [self](int n) {
            self->Shop(n);
            self->window_.Close();
        });
    // Comes last, when all handles are filled, and hides at once the counts the town cannot pay
    // for.
    UpdateButton();
}

void ActionTradeWindow::UpdateButton() {
    // Runs after every choice, as both the prices and the store to compare with may differ for the
    // new resource.
    for (size_t i = 0; i < Counts.size(); ++i) ShowButton(shop[i], Shown(Counts[i]), ButtonText(Counts[i]));
}

void ActionTradeWindow::Shop(int count) {
    auto* town = S::Towns().Find(_town);
    // The store may have changed since the window opened.
    if (!town || !Shown(count)) {
        Error(Libraries::T("tradeSellError"));
        return;
    }
    // At the prices 3 and 4 from above, a count of 10 takes 8 of the one resource and adds 10 of
    // the other. Shown has just confirmed that the 8 are there.
    int cost = Cost(count);
    town->AddRes(_sell, -cost, Towns::ResType::Trade);
    town->AddRes(_buy, count, Towns::ResType::Trade);
}

// --- sending

ActionHolder ActionSendRes::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    // Uses the same key as trading, so Filter and the "sell" side of the filter work for both.
    h.data.Set("trade", setting);
    return h;
}

void ActionSendRes::Perform(ActionEvent, Players::Player* player, MapElements::MapElementInfo* info,
                            const Tools::KVector&, ActionHolder& holder) {
    auto* town = TownOf(info);
    if (!town) {
        Error(NoTown);
        return;
    }
    // Without a player the town's owner takes that role.
    SelectDest(player ? player : &town->Player(), holder, *town);
}

void ActionSendRes::Perform(ActionEvent, Players::Player* player, ActionHolder& holder) {
    if (!player) throw Tools::NotImplementedError("Action sendRes needs a player");
    auto towns = S::Towns().GetByPlayer(player->id);
    // Sending needs a source and a destination, so a single town is refused like none.
    if (towns.size() < 2) {
        Error(NoTown);
        return;
    }
    // The player is looked up again by id when a town is chosen, instead of keeping the pointer in
    // the callback.
    int pid = player->id;
    ActionHolder copy = holder;  // the chooser may outlive the holder
    TradeTownChooser("Where do you want to trade?", towns,
                     [pid, copy](Towns::Town& t) mutable { ActionSendRes().SelectDest(&S::Player(pid), copy, t); });
}

void ActionSendRes::SelectDest(Players::Player* player, ActionHolder& holder, Towns::Town& t) {
    auto towns = S::Towns().GetByPlayer(player ? player->id : t.playerId);
    std::vector<Towns::Town*> others;
    // The sending town is left out, so it cannot be picked as its own destination.
    for (auto* o : towns)
        if (o != &t) others.push_back(o);
    std::string filter = Filter(holder);
    if (others.empty()) {
        Error(NoTown);
        return;
    }
    // With two towns the destination is already settled and the second chooser is skipped.
    if (towns.size() == 2) {
        ActionSendResWindow::Open(t, *others.front(), filter);
        return;
    }
    // Only the id of the sender is kept. If that town has vanished when the destination is chosen,
    // no window opens.
    int from = t.id;
    TradeTownChooser(Libraries::T("sendResWhere", DataAction().Name()), others, [from, filter](Towns::Town& to) {
        if (auto* f = S::Towns().Find(from)) ActionSendResWindow::Open(*f, to, filter);
    });
}

std::shared_ptr<ActionSendResWindow> ActionSendResWindow::Open(Towns::Town& from, Towns::Town& to,
                                                               const std::string& filter) {
    // Shared from the start for the same reason as the trade window: BuildWindow hands out further
    // owners.
    auto w = std::make_shared<ActionSendResWindow>();
    w->_town = from.id;
    w->_dest = to.id;
    w->filter = filter;
    w->BuildWindow();
    return w;
}

std::string ActionSendResWindow::ButtonText(int n) const { return Libraries::T("sendResCount", Res(_sell).Text(n)); }

bool ActionSendResWindow::Shown(int n) const {
    auto* town = S::Towns().Find(_town);
    // No price is involved, so the store is compared with the count itself. The destination must
    // still exist too, otherwise all buttons disappear.
    return town && S::Towns().Find(_dest) && !_sell.empty() && town->GetRes(_sell) >= n;
}

void ActionSendResWindow::BuildWindow() {
    auto& town = S::Town(_town);
    auto window = ::Actions::ActionUI::Get().CreateWindow(Libraries::T("sendResTo", S::Town(_dest).name));
    window_ = TradeWindowRef::Of(window);
    auto& panel = window->Panel();
    auto self = shared_from_this();
    auto sell = TradeSellable(town, filter);
    // A sender with nothing to give gets the message and a close button only.
    if (sell.empty()) return FinishEmpty(*window, panel, Libraries::T("tradeSellError"));
    _sell = sell.front();
    AddSellDropdown(self, panel, town, sell, ActionLib()["sendRes"].Name());
    // Each button sends its count and then closes the window, so every window makes at most one
    // delivery per press.
    FinishWithShopButtons(
        *window, panel, Counts, shop, [this](int n) { return ButtonText(n); },
        [self](int n) {
            self->Shop(n);
            self->window_.Close();
        });
    UpdateButton();
}

void ActionSendResWindow::UpdateButton() {
    for (size_t i = 0; i < Counts.size(); ++i) ShowButton(shop[i], Shown(Counts[i]), ButtonText(Counts[i]));
}

void ActionSendResWindow::Shop(int count) {
    auto* from = S::Towns().Find(_town);
    auto* to = S::Towns().Find(_dest);
    // Both towns are found anew and the store is checked again, because turns or other bookings
    // may have passed since the buttons were drawn.
    if (!from || !to || !Shown(count)) {
        Error(Libraries::T("tradeSellError"));
        return;
    }
    // One for one: what leaves the sender arrives in full, and both sides are booked as trade.
    from->AddRes(_sell, -count, Towns::ResType::Trade);
    to->AddRes(_sell, count, Towns::ResType::Trade);
}

}  // namespace Classes::Actions
