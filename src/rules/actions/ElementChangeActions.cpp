/*
 * Changes or removes a building or unit: destroying it, healing a unit from it, offering upgrades,
 * raising its town's level and shifting its stats. Create decides from the setting when an action
 * fires and what its holder carries, and Perform acts on that. Destroy and upgrade open windows
 * whose choices run later, so they pass on the element's uid rather than a pointer. Stat changes
 * stop at 0, and the part that did not fit is kept in the element's own data, where Perform and
 * Remove must both keep it up to date for a change to be undone correctly.
 */
#include "rules/actions/ElementChangeActions.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/Log.h"
#include "library/BuildingUnitRecords.h"
#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "library/PanelBuilder.h"
#include "library/SplitHelper.h"
#include "library/T.h"
#include "rules/actions/ActionUI.h"
#include "rules/actions/ChooseActions.h"
#include "world/BuildingMgmt.h"
#include "world/Info.h"
#include "world/Lib.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace Classes::Actions {

using Game::S;
using Libraries::T;

namespace {

// stoi throws both for text without a leading number and for a number outside int; both reach the
// caller as InvalidDataError with the text in question.
int ToInt(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        throw Tools::InvalidDataError("Not a whole number: " + text);
    }
}

// Buildings and units are looked up in separate stores, so the uid needs the building flag with
// it. The result is null when no game is running, and callers must test it.
MapElements::MapElementInfo* FindElement(int64_t uid, bool building) {
    if (!S::IsRunning()) return nullptr;
    if (building) return S::Building().ByUid(uid);
    return S::Unit().ByUid(uid);
}

// Pairs "key:value;key:value"; a later key replaces an earlier one.
void ReadPairs(ActionHolder& h, const std::string& setting) {
    for (auto& item : Tools::SplitHelper::SplitAll(setting, ';')) {
        // Lets a setting end in ';' or contain ";;" without adding an entry for the empty piece.
        if (item.empty()) continue;
        auto [key, value] = Tools::SplitHelper::Split(item);
        h.data.Set(key, value);
    }
}

}  // namespace

// --- destroy ---

ActionHolder ActionDestroy::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    // Without a setting the holder keeps its base trigger, and Perform asks for confirmation. A
    // setting of "3" makes a countdown instead: NextRound with a triggerCount of 3, after which
    // Perform kills without asking.
    if (setting.empty()) return h;
    h.trigger = ActionEvent::NextRound;
    h.triggerWait = true;
    h.triggerCount = ToInt(setting);
    h.cost = 0;  // a round update with too few points would never count down
    return h;
}

void ActionDestroy::Perform(ActionEvent, Players::Player*, MapElements::MapElementInfo* info, const Tools::KVector&,
                            ActionHolder& holder) {
    if (!info) throw Tools::NotImplementedError("Action destroy needs a building or unit");
    auto& def = DataAction();
    // The holder's trigger, not the event passed in, tells the countdown from the pressed button.
    if (holder.trigger == ActionEvent::NextRound) {
        // The element is gone afterwards, so its owner keeps the notification.
        info->Player().info.Add(Game::MakeInfo(T("destroyDie", info->Name()), def.Sprite()));
        info->Kill();
        ::Actions::ActionUI::Get().UpdatePanel(info->Pos());
        return;
    }
    std::string title = T("destroyKill", info->Name());
    auto window = ::Actions::ActionUI::Get().CreateWindow(title);
    std::weak_ptr<::Actions::IActionWindow> weak = window;
    int64_t uid = info->Uid();
    bool building = info->IsBuilding();
    window->Panel().AddImageTextButton(
        title, info->Sprite(),
        [weak, uid, building] {
            // The element is looked up again on the click, since it may have died while the window
            // was open; in that case the window just closes.
            if (auto* e = FindElement(uid, building)) {
                Tools::KVector pos = e->Pos();
                e->Kill();
                ::Actions::ActionUI::Get().UpdatePanel(pos);
            }
            if (auto w = weak.lock()) w->Close();
        },
        "click");
    window->AddClose();
    window->Finish();
}

// --- heal ---

void ActionHeal::Perform(ActionEvent, Players::Player*, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                         ActionHolder&) {
    if (!info) throw Tools::NotImplementedError("Action heal needs a building or unit");
    // The one healed is the unit on the chosen field; info is the healer and pays with its ap.
    auto* target = S::Unit(pos);
    if (!target) {
        ::Actions::ActionUI::Get().ShowPanelMessageError(info->Name() + " finds no unit to heal.", info->IsBuilding());
        return;
    }
    auto& healer = *info->data;
    auto& t = *target->data;
    int missing = std::max(0, t.hpMax - t.hp);
    // One ap restores one hp. With 5 ap and 3 hp missing, the target is full and 2 ap remain; with
    // 2 ap and 5 missing, the target gains 2 and the healer is left with 0.
    if (healer.ap >= missing) {
        healer.ap -= missing;
        t.hp = t.hpMax;
        target->AddNoti("Heal complett");
    } else {
        int healed = healer.ap;
        t.hp += healed;
        healer.ap = 0;
        target->AddNoti(T("Heal {0} HP", healed));
    }
    ::Actions::ActionUI::Get().UpdatePanel(pos);
}

// --- upgrade ---

ActionHolder ActionUpgrade::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    if (setting.empty()) return h;
    // The list is stored whole for Perform, and each id is also added as an "upgrade" requirement.
    // For "a;b" the data holds "a;b" and req gets two entries. With an empty setting the key is
    // missing, which Perform takes as no restriction.
    h.data.Set("upgrade", setting);
    for (auto& id : Tools::SplitHelper::SplitAll(setting, ';'))
        if (!id.empty()) h.req.Add("upgrade", id);
    return h;
}

void ActionUpgrade::Perform(ActionEvent, Players::Player* player, MapElements::MapElementInfo* info,
                            const Tools::KVector& pos, ActionHolder& holder) {
    if (!info) throw Tools::NotImplementedError("Action upgrade needs a building or unit");
    bool building = info->IsBuilding();
    std::vector<std::string> ids;
    if (auto* list = holder.data.Find("upgrade")) {
        for (auto& id : Tools::SplitHelper::SplitAll(*list, ';'))
            if (!id.empty()) ids.push_back(id);
    } else {
        // No list means every record of the element's own kind is a candidate; the requirement
        // check below narrows them down.
        ids = building ? Game::Lib::Buildings().Keys() : Game::Lib::Units().Keys();
    }
    auto& def = DataAction();
    std::string title = def.Desc().value_or(def.Name());
    auto& ui = ::Actions::ActionUI::Get();
    auto window = ui.CreateSplitWindow(title, def.Name());
    for (auto& id : ids) {
        // Both lookups are cast to the common base, because the two branches of ?: need one type.
        Libraries::BaseData* rec = building ? static_cast<Libraries::BaseData*>(Game::Lib::Buildings().GetBase(id))
                                            : static_cast<Libraries::BaseData*>(Game::Lib::Units().GetBase(id));
        // An unknown id is logged and skipped, so the other upgrades are still offered.
        if (!rec) {
            qe::Log::Error("Action upgrade: can not find " + id + " in " + (building ? "building" : "unit"));
            continue;
        }
        // A record that fails this check is not listed at all, while the text from Desc below goes
        // into an entry that is listed.
        if (!reqs::Check(rec->req, player, info, &pos, true)) continue;
        auto e = std::make_shared<BuildUpgradeSplitElement>();
        e->build = id;
        e->building = building;
        e->go = info->Uid();
        e->pos = pos;
        e->window = window;
        // The object passes a shared pointer to itself, so that the entry can keep it alive after
        // this loop turn ends.
        auto entry = e->Entry(e);
        entry.disabled = reqs::Desc(rec->req, player, info, &pos);
        window->Add(std::move(entry));
    }
    if (window->Count() == 0) {
        // An empty list offers nothing to press.
        window->Close();
        ui.ShowPanelMessageError(T("tabNo", title), building);
        return;
    }
    window->Finish();
}

// --- town level ---

ActionHolder ActionTownEvolve::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    h.trigger = ActionEvent::FinishConstruct;
    // The level stays text in the holder and is parsed in Perform, so a setting that is not a
    // number fails there, not here.
    h.data.Set("level", setting.empty() ? "1" : setting);
    return h;
}

void ActionTownEvolve::Perform(ActionEvent, Players::Player*, MapElements::MapElementInfo* info, const Tools::KVector&,
                               ActionHolder& holder) {
    if (!info) throw Tools::NotImplementedError("Action townEvolve needs a building or unit");
    auto* town = info->Town();
    // An element without a town is no error for the caller: it is logged and nothing evolves.
    if (!town) {
        qe::Log::Warning("Action townEvolve: " + info->Name() + " belongs to no town");
        return;
    }
    auto* level = holder.data.Find("level");
    town->Evolve(ToInt(level ? *level : "1"));
}

// --- stats ---

ActionHolder ActionStat::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    h.trigger = ActionEvent::Quest;
    ReadPairs(h, setting);
    return h;
}

// Adds value to the stat and returns the change that really took place, which callers compare with
// what they asked for. With hp 3 and value -5, hp becomes 0 and the result is -3. Other stats are
// not adjusted: raising hpMax leaves hp as it is.
int ActionStat::Set(MapElements::MapElementInfo& info, const std::string& key, int value) {
    auto& d = *info.data;
    int* field = key == "ap"      ? &d.ap
                 : key == "apMax" ? &d.apMax
                 : key == "hp"    ? &d.hp
                 : key == "hpMax" ? &d.hpMax
                 : key == "atk"   ? &d.atk
                 : key == "def"   ? &d.def
                                  : nullptr;
    if (!field) throw Tools::InvalidDataError("Stat " + key + " is not supported.");
    int before = *field;
    // A stat has no top, but it stops where the count ends instead of wrapping around.
    *field = static_cast<int>(std::clamp<long long>(static_cast<long long>(*field) + value, 0, INT_MAX));
    return *field - before;
}

// The maximum stats share the icon of their current value; other keys are icon names themselves.
std::string ActionStat::Icon(const std::string& key) {
    if (key == "apMax") return "ap";
    if (key == "hpMax") return "hp";
    return key;
}

namespace {

// What a stat change could not take because the stat stopped at 0, kept with the element so that
// taking an item off gives back only what putting it on took.
std::string DebtKey(const std::string& key) { return "statOwed" + key; }

// A missing entry means no debt, which is why SetDebt erases the entry at 0.
int Debt(MapElements::MapElementInfo& info, const std::string& key) {
    auto* v = info.data->data.Find(DebtKey(key));
    return v ? ToInt(*v) : 0;
}

void SetDebt(MapElements::MapElementInfo& info, const std::string& key, int debt) {
    if (debt == 0)
        info.data->data.Erase(DebtKey(key));
    else
        info.data->data.Set(DebtKey(key), std::to_string(debt));
}

}  // namespace

void ActionStat::Perform(ActionEvent, Players::Player*, MapElements::MapElementInfo* info, const Tools::KVector&,
                         ActionHolder& holder) {
    if (!info) throw Tools::NotImplementedError("Action stat needs a building or unit");
    for (auto& [key, amount] : holder.data) {
        int v = ToInt(amount);
        int done = Set(*info, key, v);
        // The shortfall is added to earlier ones for the same stat. With atk 3, a change of -5
        // leaves 0 and a debt of -2; a further -4 takes nothing and brings the debt to -6.
        if (done != v) SetDebt(*info, key, Debt(*info, key) + (v - done));
    }
}

// Undoes Perform, settling the debt first. With atk 0 and a debt of -6 from changes of -5 and -4,
// removing the -5 uses up 5 of the debt and gives nothing back, leaving -1. Removing the -4 then
// uses up the last 1 and gives back 3, the atk from before both.
void ActionStat::Remove(const ActionArgument& arg) {
    if (!arg.onMap || !arg.holder) throw Tools::NotImplementedError("Action stat needs a building or unit");
    auto& info = *arg.onMap;
    for (auto& [key, amount] : arg.holder->data) {
        int v = ToInt(amount);
        int debt = Debt(info, key);
        // A loss that stopped at 0 never arrived in full (the debt, 0 or below): what it missed is
        // not given back.
        int owed = v < 0 ? std::max(debt, v) : 0;
        SetDebt(info, key, debt - owed);
        // The part of v that did arrive, with its sign turned: v -5 with owed -2 gives back 3, and
        // a gain of 5 gives -5.
        int back = -(v - owed);
        int done = Set(info, key, back);
        // Taking back a gain can hit 0 as well: removing +5 from a stat of 2 takes 2 and records
        // -3.
        if (done != back) SetDebt(info, key, Debt(info, key) + (back - done));
    }
}

void ActionStat::BuildPanel(ActionDisplaySettings& sett) {
    if (sett.holder)
        for (auto& [key, amount] : sett.holder->data) {
            int v = 0;
            try {
                v = ToInt(amount);
            } catch (const Tools::GameError&) {
                // An amount that cannot be read costs only its own label; the remaining stats are
                // still shown.
                continue;
            }
            sett.panel->AddImageLabel(T(v > 0 ? "statAdd" : "statRemove", v, T(key)), Icon(key));
        }
    if (!sett.compact) BasePerformAction::BuildPanel(sett);
}

}  // namespace Classes::Actions
