/*
 * Turns settings into resource entries of an action holder and books them into a town, or into a
 * player's total when no building or unit acts. Create writes the entries, Perform hands them one
 * by one to ProduceOneRes, and BuildPanel shows the same entries to the player. Crafting builds on
 * this: it keeps an order queue in the holder's data, works its head once per round update and
 * sends the receipt's costs and products through ProduceOneRes too. A false from ProduceOneRes
 * stops the caller, so the order of the entries matters.
 */
#include "rules/actions/ProduceActions.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "library/CoatCraftItemRecords.h"
#include "library/Errors.h"
#include "library/PanelBuilder.h"
#include "library/SplitHelper.h"
#include "library/T.h"
#include "map/GameMapData.h"
#include "rules/Modifier.h"
#include "rules/RulesScreen.h"
#include "world/C.h"
#include "world/Lib.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"

namespace Classes::Actions {

using Game::S;
using MapElements::MapElementInfo;

namespace {

// Four characters long, and the substr(4) calls below rely on that: a longer or shorter prefix
// must change them as well.
constexpr const char* ResPrefix = "res-";

// Tests the start of the key only. The holder's data also carries keys such as "category" and
// "craft0", which must not be booked as resources.
bool IsResKey(const std::string& key) { return key.rfind(ResPrefix, 0) == 0; }

int Amount(const std::string& text) { return Tools::ConvertHelper::Int(text); }

// A gain of the round update, scaled by the modifier "produce" at the field.
double ProduceModi(Players::Player* owner, double val, const Tools::KVector& pos) {
    // Without a modifier library, or without an entry for this modifier, the value comes back
    // unchanged.
    auto* lib = Modifiers::ModifierLibIfAny();
    if (!lib || !lib->ContainsKey(Game::C::ProduceModi)) return val;
    return (*lib)[Game::C::ProduceModi].CalcModi(val, owner, pos);
}

}  // namespace

Towns::ResType ActionProduce::BookingOf(ActionEvent evt) {
    if (evt == ActionEvent::NextRound) return Towns::ResType::Produce;
    if (evt == ActionEvent::FinishConstruct) return Towns::ResType::Construction;
    return Towns::ResType::Gift;
}

// For example "turn;wood:5;gold:-2" sets the trigger NextRound, stores "res-wood" as "5" and
// "res-gold" as "-2", and adds the requirement ">2:gold".
ActionHolder ActionProduce::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    auto items = Tools::SplitHelper::SplitAll(setting, ';');
    if (!items.empty()) {
        // Any other first item leaves the trigger as the base class set it.
        if (items[0] == "once")
            h.trigger = ActionEvent::FinishConstruct;
        else if (items[0] == "turn")
            h.trigger = ActionEvent::NextRound;
    }
    // Starts at 1 because item 0 is the trigger word and is never read as a resource. Empty items,
    // as from a trailing semicolon, are skipped.
    for (size_t i = 1; i < items.size(); ++i) {
        if (items[i].empty()) continue;
        auto [res, amount] = Tools::SplitHelper::SplitInt(items[i]);
        std::string key = ResPrefix + res;
        if (h.data.Contains(key)) {
            // The first amount stands; the rest of the setting is still read.
            qe::Log::Error("Action " + id + " with " + setting + " names the resource " + res + " twice");
            continue;
        }
        // Only a cost becomes a requirement. The sign is turned, so the requirement holds a
        // positive number while the stored entry stays negative.
        if (amount < 0) h.req.Add("res", ">" + std::to_string(-amount) + ":" + res);
        h.data.Add(key, std::to_string(amount));
    }
    return h;
}

// Checks run from the outside in: element, known resource, town, deposit, store. A positive val is
// a gain, a negative one a cost.
bool ActionProduce::ProduceOneRes(ActionEvent evt, MapElementInfo* info, const Tools::KVector& pos, int val,
                                  const std::string& res) {
    if (!info) return false;
    // Must come before the lookups by name further down, which use the resource's name and text
    // for messages.
    if (!Game::Lib::Res().ContainsKey(res)) {
        qe::Log::Error("Action " + id + " of " + info->data->type + " names the resource " + res +
                       ", which the library resource lacks");
        return false;
    }
    Towns::Town* town = info->Town();
    if (!town) {
        info->AddNoti(info->Name() + " has no town to store " + Game::Lib::Res()[res].Name() + ".");
        return false;
    }
    auto& map = S::Map();
    // Only gains draw on a deposit, and only if the field has one for this resource. A field
    // without one still yields the full amount.
    if (val > 0 && map.ResGenContains(pos, res)) {
        int a = map.ResGen(pos, res);
        // Below 200 a deposit yields less reliably. With 150 left, a draw of 180 cuts the gain to
        // 1, while a draw of 100 leaves it whole; the less is left, the more often it is cut.
        if (a < 200) {
            int b = qe::Random::Range(0, 200);
            if (a <= 0) {
                info->AddNoti("The deposit of " + res + " is empty.");
                return false;
            }
            if (a < b) val = 1;
            if (a < 20) info->AddNoti("The deposit of " + res + " is nearly empty.");
        }
        // The deposit loses the amount before the modifier, so a production bonus raises what the
        // town receives without using up the field faster.
        map.ResGenAdd(pos, res, -val);
    }
    double amount = val;
    // Costs and bookings outside the round update keep their plain amount.
    if (evt == ActionEvent::NextRound && val > 0) amount = ProduceModi(&info->Player(), amount, pos);
    // A store that cannot pay stays as it was; the holder's requirement counts every town of the player.
    if (!town->TryAddRes(res, amount, BookingOf(evt))) {
        // The amount is negative for a cost, so it is negated to show the player a positive
        // number.
        info->AddNoti(town->name + " lacks " + Game::Lib::Res()[res].Text(-amount) + ".");
        return false;
    }
    return true;
}

void ActionProduce::Perform(ActionEvent evt, Players::Player*, MapElementInfo* info, const Tools::KVector& pos,
                            ActionHolder& holder) {
    if (!info) throw Tools::NotImplementedError("Action " + id + " needs a building or unit");
    auto entries = holder.data;  // a booking may not change the holder, but read a copy all the same
    // Entries booked before a failing one stay booked; nothing is rolled back.
    for (auto& [key, value] : entries) {
        if (!IsResKey(key)) continue;
        if (!ProduceOneRes(evt, info, pos, Amount(value), key.substr(4))) return;
    }
}

void ActionProduce::Perform(ActionEvent evt, Players::Player* player, ActionHolder& holder) {
    if (!player) throw Tools::NotImplementedError("Action " + id + " needs a player");
    // Here the player takes the amounts without a field or a single town, so a negative entry does
    // not stop the ones after it.
    for (auto& [key, value] : holder.data)
        if (IsResKey(key)) player->AddResTotal(key.substr(4), Amount(value), static_cast<int>(BookingOf(evt)));
}

void ActionProduce::BuildPanel(ActionDisplaySettings& sett) {
    auto& panel = *sett.panel;
    ActionHolder* h = sett.holder;
    // Shared by the compact and the full layout. Without a holder it adds nothing, and a resource
    // the library lacks is shown as plain text instead of being looked up.
    auto lines = [&] {
        if (!h) return;
        for (auto& [key, value] : h->data) {
            if (!IsResKey(key)) continue;
            std::string res = key.substr(4);
            auto& lib = Game::Lib::Res();
            if (lib.ContainsKey(res))
                panel.AddImageLabel(lib[res].Text(Amount(value)), lib[res].Sprite());
            else
                panel.AddLabel(res + ": " + value);
        }
    };
    if (sett.compact) {
        bool any = false;
        if (h)
            for (auto& [key, value] : h->data) any |= IsResKey(key);
        // Without resources of its own (a smithy crafts what is ordered) a produce heading would stand
        // over nothing: the action's own name and description say what it does instead.
        if (!any) {
            panel.AddHeaderLabel(DataAction().Name());
            if (auto desc = DataAction().Desc()) panel.AddLabel(*desc);
            return;
        }
        bool once = h && h->trigger == ActionEvent::FinishConstruct;
        panel.AddHeaderLabel(once ? "Produce resources after construction" : "Produce resources every turn");
        lines();
        return;
    }
    // Switched off for the base call so that the requirements can follow the resource lines, then
    // restored because the settings belong to the caller.
    bool addReq = sett.addReq;
    sett.addReq = false;
    BasePerformAction::BuildPanel(sett);
    sett.addReq = addReq;
    lines();
    if (!h || !addReq) return;
    // With an element and a field the requirements are shown for that place, otherwise in general
    // form.
    if (sett.mapElement && sett.pos)
        reqs::BuildPanel(h->req, panel, sett.mapElement, &*sett.pos);
    else
        reqs::BuildPanel(h->req, panel, nullptr);
}

// --- craft

ActionHolder ActionCraft::Create(const std::string& setting) {
    // The produce parser runs first, then its trigger is overridden, because crafting starts from
    // a button. The whole setting is kept as the category.
    auto h = ActionProduce::Create(setting);
    h.trigger = ActionEvent::Direct;
    h.data.Set("category", setting);
    return h;
}

bool ActionCraft::Is(const ActionHolder&, ActionEvent type) {
    return type == ActionEvent::Direct || type == ActionEvent::NextRound;
}

void ActionCraft::Perform(ActionEvent, Players::Player*, ActionHolder&) {
    throw Tools::NotImplementedError("Action craft needs a building or unit");
}

std::vector<Libraries::Crafts::Craft*> ActionCraft::Receipts(Players::Player* player, MapElementInfo* info,
                                                             const Tools::KVector& pos, const ActionHolder& holder) {
    std::vector<Libraries::Crafts::Craft*> out;
    auto* lib = Game::Lib::Game().crafts;
    auto* category = holder.data.Find("category");
    // No craft library or no category gives an empty list, not an error.
    if (!lib || !category) return out;
    for (auto* c : lib->GetAllByCategory(*category))
        if (reqs::Check(c->req, player, info, &pos, true)) out.push_back(c);
    return out;
}

void ActionCraft::Perform(ActionEvent evt, Players::Player* player, MapElementInfo* info, const Tools::KVector& pos,
                          ActionHolder& holder) {
    if (!info) throw Tools::NotImplementedError("Action craft needs a building or unit");
    // Other events are ignored without a message.
    if (evt == ActionEvent::Direct)
        ::Actions::RulesScreen::Get().ShowCraftWindow(player, *info, holder);
    else if (evt == ActionEvent::NextRound)
        NextStep(*info, pos, holder);
}

void ActionCraft::NextStep(MapElementInfo& info, const Tools::KVector& pos, ActionHolder& holder) {
    auto* head = holder.data.Find("craft0");
    if (!head) {
        info.AddNoti("Nothing to craft");
        return;
    }
    // The head reads "receipt:count", so "sword:3" means three more rounds of the receipt "sword".
    auto [rid, count] = Tools::SplitHelper::SplitInt(*head);
    auto* lib = Game::Lib::Game().crafts;
    if (!lib || !lib->ContainsKey(rid)) {
        // A receipt gone from the data would block the queue for good.
        info.AddNoti("The receipt " + rid + " does not exist any more and leaves the queue.");
        Libraries::Crafts::CraftMgmt::RebuildAfter(0, holder.data);
        return;
    }
    auto& craft = (*lib)[rid];
    // Checked first, so a receipt the town cannot pay books nothing and waits.
    if (auto* town = info.Town()) {
        // With a cost of -4 and 1 in store, 1 is less than 4 and the message names the missing 3.
        // Resources the library lacks are passed over here and reported by ProduceOneRes.
        for (auto& [res, amount] : craft.res)
            if (amount < 0 && Game::Lib::Res().ContainsKey(res) && town->GetRes(res) < -amount) {
                info.AddNoti(
                    Game::Fmt("{0} lacks {1} for {2}.",
                              {town->name, Game::Lib::Res()[res].Text(-amount - town->GetRes(res)), craft.Name()}));
                return;
            }
    }
    // Booked as NextRound, so products are scaled by the modifier and draw on deposits like normal
    // production. If a booking fails, the count stays as it is and the order is tried again next
    // round.
    for (auto& [res, amount] : craft.res)
        if (!ProduceOneRes(ActionEvent::NextRound, &info, pos, amount, res)) return;
    // An order with a count below 1 is not counted down: it stays at the head and is worked again
    // each round.
    if (count < 1) return;
    // The last piece removes the order from the queue; before that "sword:3" becomes "sword:2".
    if (count == 1)
        Libraries::Crafts::CraftMgmt::RebuildAfter(0, holder.data);
    else
        holder.data.Set("craft0", rid + ":" + std::to_string(count - 1));
}

}  // namespace Classes::Actions
