/*
 * Lets a player pick a building, unit, spell or upgrade from a window and then carries out the
 * choice. BaseSelectElementAction builds the window and calls Chosen on the picked record; build
 * and train go on to the material window, while the spell actions charge points or offer a wait. A
 * finished wait comes back through Perform with the NextRound event and skips the window.
 * Callbacks hold uids and record ids and look them up again, because elements may vanish while a
 * window is open.
 */
#include "rules/actions/ChooseActions.h"

#include <algorithm>
#include <memory>

#include "engine/Log.h"
#include "library/Errors.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/NationRecords.h"
#include "library/Option.h"
#include "library/PanelBuilder.h"
#include "library/SplitHelper.h"
#include "library/T.h"
#include "rules/actions/ActionPanel.h"
#include "world/BuildingMgmt.h"
#include "world/Lib.h"
#include "world/MaterialWindow.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace Classes::Actions {

using Game::S;
using Libraries::T;

namespace {

// Null means the element is gone or no game runs, and the callers below must allow for it. A uid
// of -1 stands for having had no element at all.
MapElements::MapElementInfo* FindElement(int64_t uid, bool building) {
    if (!S::IsRunning()) return nullptr;
    if (building) return S::Building().ByUid(uid);
    return S::Unit().ByUid(uid);
}

std::vector<std::string> Ids(const std::string& list) {
    std::vector<std::string> out;
    // Empty parts are dropped, so an unset feature gives an empty list and "a;;b" gives two ids.
    for (auto& id : Tools::SplitHelper::SplitAll(list, ';'))
        if (!id.empty()) out.push_back(id);
    return out;
}

std::string Join(const std::vector<std::string>& ids) {
    std::string out;
    for (auto& id : ids) out += (out.empty() ? "" : ";") + id;
    return out;
}

std::string Title(FDataAction& def) { return def.Desc().value_or(def.Name()); }

void Refuse(const std::string& text, bool building) {
    ::Actions::ActionUI::Get().ShowPanelMessageError(text, building);
}

// The holder of the key on the element, for the wait offer.
ActionHolder* HolderOf(MapElements::MapElementInfo& e, const std::string& key) { return e.data->action.Get(key); }

}  // namespace

// --- last choices ---

std::vector<std::string> SelectElementPref::Read(Players::Player& player, const std::string& actionKey) {
    return Ids(player.GetFeature("last" + actionKey));
}

// Moves the id to the front without duplicates: choosing c from "a;b;c" stores "c;a;b". Erasing
// before inserting keeps a repeated choice from pushing out another one, and the cut at Max drops
// the oldest.
void SelectElementPref::Update(Players::Player& player, const std::string& actionKey, const std::string& id) {
    auto ids = Read(player, actionKey);
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    ids.insert(ids.begin(), id);
    if (ids.size() > Max) ids.resize(Max);
    player.SetFeature("last" + actionKey, Join(ids));
}

// --- the generic choice ---

template <class TMgmt, class TRec>
ActionHolder BaseSelectElementAction<TMgmt, TRec>::Create(const std::string& setting) {
    auto h = BasePerformAction::Create(setting);
    // Perform opens the plain list window when "allowed" is present and the tabbed one when it is
    // not, so an empty setting must leave it unset.
    if (!setting.empty()) h.data.Set("allowed", setting);
    return h;
}

template <class TMgmt, class TRec>
::Actions::ActionSplitEntry BaseSelectElementAction<TMgmt, TRec>::CreateSplitElement(
    TRec& obj, MapElements::MapElementInfo* info, const Tools::KVector& pos, const std::function<void()>& close) {
    ::Actions::ActionSplitEntry e;
    e.title = obj.Name();
    e.icon = obj.Sprite();
    std::string key = id, record = obj.id;
    // The element is reduced to uid and kind before the callbacks are made, since they run long
    // after this call returns.
    int64_t uid = info ? info->Uid() : -1;
    bool building = info && info->IsBuilding();
    e.detail = [this, record, uid, building, pos](UI::PanelBuilder& panel) {
        // The record is looked up again each time its details are shown, and a vanished one leaves
        // the panel empty.
        if (!Objects().ContainsKey(record)) return;
        Objects()[record].ShowLexicon(panel, FindElement(uid, building), &pos);
    };
    e.perform = [this, key, record, uid, building, pos, close] {
        auto* go = FindElement(uid, building);
        auto* player = go ? &go->Player() : S::ActPlayer();
        // The choice is remembered before the checks below, so it counts even if the element has
        // gone or the action is cancelled later.
        if (player) SelectElementPref::Update(*player, key, record);
        // Closed before Chosen runs, because Chosen may open a window of its own.
        close();
        // The element may have gone while the window was open.
        if (!go || !player || !Objects().ContainsKey(record)) return;
        Chosen(Objects()[record], *player, *go, pos);
    };
    return e;
}

template <class TMgmt, class TRec>
void BaseSelectElementAction<TMgmt, TRec>::AddObject(Players::Player* player, MapElements::MapElementInfo* info,
                                                     const Tools::KVector& pos, const std::string& key,
                                                     std::vector<::Actions::ActionSplitEntry>& set,
                                                     const std::function<void()>& close) {
    auto& lib = Objects();
    if (!lib.ContainsKey(key)) {
        // A stale id (a mod left, a typing error in the data) must not block the whole window.
        qe::Log::Error("Action " + id + ": can not find " + key + " in " + lib.id);
        return;
    }
    TRec& obj = lib[key];
    // Two filters leave a record out altogether: the subclass's own test and the requirement check
    // with final on. What passes is listed, and any requirement text from Desc goes into disabled
    // to explain why it can't be picked yet.
    if (!Offers(obj, info)) return;
    if (!reqs::Check(obj.req, player, info, &pos, true)) return;
    auto e = CreateSplitElement(obj, info, pos, close);
    e.disabled = reqs::Desc(obj.req, player, info, &pos);
    set.push_back(std::move(e));
}

template <class TMgmt, class TRec>
void BaseSelectElementAction<TMgmt, TRec>::Perform(ActionEvent, Players::Player* player,
                                                   MapElements::MapElementInfo* info, const Tools::KVector& pos,
                                                   ActionHolder& holder) {
    // Checked up front because the remembered choices and the element tabs below both dereference
    // the player.
    if (!player) throw Tools::NotImplementedError("Action " + id + " needs a player");
    auto& def = DataAction();
    auto& ui = ::Actions::ActionUI::Get();
    bool building = info && info->IsBuilding();
    std::string nothing = T("tabNo", Title(def));

    // A fixed list from the holder's data gives one flat window, in the order of the data and
    // without the remembered choices.
    if (auto* allowed = holder.data.Find("allowed")) {
        auto window = ui.CreateSplitWindow(Title(def), def.Name());
        // The entries need a way to close the window that will hold them. A shared pointer in that
        // callback could make the window keep itself alive.
        std::weak_ptr<::Actions::IActionSplitWindow> weak = window;
        auto close = [weak] {
            if (auto w = weak.lock()) w->Close();
        };
        std::vector<::Actions::ActionSplitEntry> set;
        for (auto& key : Ids(*allowed)) AddObject(player, info, pos, key, set, close);
        // The window had to exist before the entries could refer to it, so an empty result closes
        // it again and shows a message instead.
        if (set.empty()) {
            window->Close();
            Refuse(nothing, building);
            return;
        }
        for (auto& e : set) window->Add(std::move(e));
        window->Finish();
        return;
    }

    auto window = ui.CreateTabWindow(Title(def));
    std::weak_ptr<::Actions::IActionTabWindow> weak = window;
    auto close = [weak] {
        if (auto w = weak.lock()) w->Close();
    };
    // The last choices come first, even when none of them passes now.
    auto last = SelectElementPref::Read(*player, id);
    if (!last.empty()) {
        ::Actions::ActionTab tab;
        // The same name serves as the player feature, the translation key and the option key; for
        // the id "build" it is "lastbuild". A matching player option, if there is one, replaces
        // the tab's name and icon.
        std::string option = "last" + id;
        tab.name = T(option);
        tab.icon = def.Sprite();
        if (auto* po = Game::Lib::Game().playerOptions; po && po->ContainsKey(option)) {
            tab.name = (*po)[option].Name();
            tab.icon = (*po)[option].Sprite();
        }
        tab.buttonText = def.Name();
        for (auto& key : last) AddObject(player, info, pos, key, tab.entries, close);
        window->Add(std::move(tab));
    }
    auto& elements = Game::Lib::Elements();
    for (auto& eid : player->elements.elements) {
        // The player may hold an element id the library does not know; it simply gets no tab.
        if (!elements.ContainsKey(eid)) continue;
        auto& element = elements[eid];
        auto records = Objects().GetAllByCategory(eid);
        // Sorted by displayed name, and records with equal names keep the library's order, so the
        // list does not jump between openings.
        std::stable_sort(records.begin(), records.end(), [](TRec* a, TRec* b) { return a->Name() < b->Name(); });
        ::Actions::ActionTab tab;
        tab.name = element.Name();
        tab.icon = element.Sprite();
        tab.buttonText = def.Name();
        for (TRec* r : records) AddObject(player, info, pos, r->id, tab.entries, close);
        // Unlike the remembered choices, an element without any offered record gets no tab.
        if (!tab.entries.empty()) window->Add(std::move(tab));
    }
    if (window->Count() == 0) {
        window->Close();
        Refuse(nothing, building);
        return;
    }
    window->Finish();
}

// The template's member bodies live in this source file, so other files can link only against the
// types instantiated here. A choice over a new record type needs its own line.
template class BaseSelectElementAction<Libraries::Buildings::DataBuildingMgmt, Libraries::Buildings::DataBuilding>;
template class BaseSelectElementAction<Libraries::Units::DataUnitMgmt, Libraries::Units::DataUnit>;
template class BaseSelectElementAction<Libraries::Spells::SpellMgmt, Libraries::Spells::Spell>;

// --- build ---

Libraries::Buildings::DataBuildingMgmt& ActionBuild::Objects() { return Game::Lib::Buildings(); }

void ActionBuild::Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info,
                          const Tools::KVector& pos, ActionHolder& holder) {
    // A building on the field would only be refused after the choice; say it before.
    if (auto* b = S::Building().At(pos); b && b != info) {
        Refuse(T("buildBlocked", b->Name()), info && info->IsBuilding());
        return;
    }
    // Reached when the building on the field is the acting one, which the check above lets
    // through. The field is occupied all the same, so a building cannot build on its own place.
    if (info && info->IsBuilding()) {
        Refuse(T("buildBlocked", info->Name()), true);
        return;
    }
    BaseSelectElementAction::Perform(evt, player, info, pos, holder);
}

namespace {

using Place = void (*)(Players::Player&, const std::string&, const Tools::KVector&, const MapElements::Cost&, bool);

// The material window of the building or unit chosen for pos; the cost chosen there places it, while
// the game still runs.
void ChooseMaterials(const Libraries::Buildings::BaseDataBuildingUnit& obj, Players::Player& player,
                     MapElements::MapElementInfo& go, const Tools::KVector& pos, Place place) {
    // The player is kept by id and fetched again when the materials are confirmed, so the callback
    // holds no pointer into a game that may have ended.
    int pid = player.id;
    std::string type = obj.id;
    bool fromBuilding = go.IsBuilding();
    MapElements::MaterialWindow::ShowBuildMaterialWindow(
        obj, pos,
        [pid, type, pos, fromBuilding, place](const MapElements::Cost& cost) {
            // Place is a plain function pointer, so Build and Train must keep the same signature.
            if (S::IsRunning()) place(S::Player(pid), type, pos, cost, fromBuilding);
        },
        &player);
}

// Makes the building or unit; a refusal of the world goes to the panel, else the field's panel shows it.
template <class Make> void MakeOrRefuse(const Tools::KVector& pos, bool fromBuilding, Make make) {
    // Only a GameError becomes a panel message; other exceptions pass through to the caller. After
    // a refusal the field's panel is not refreshed, as nothing was made.
    try {
        make();
    } catch (const Tools::GameError& e) {
        Refuse(e.what(), fromBuilding);
        return;
    }
    ::Actions::ActionUI::Get().UpdatePanel(pos);
}

}  // namespace

void ActionBuild::Chosen(Libraries::Buildings::DataBuilding& obj, Players::Player& player,
                         MapElements::MapElementInfo& go, const Tools::KVector& pos) {
    // Nothing is placed yet: Build runs only once the material window reports a cost.
    ChooseMaterials(obj, player, go, pos, Build);
}

void ActionBuild::Build(Players::Player& player, const std::string& type, const Tools::KVector& pos,
                        const MapElements::Cost& cost, bool fromBuilding) {
    // A building is created for a town, so the player's nearest one is sought at the moment of
    // placing; without one the choice ends in a message.
    auto* town = S::Towns().NearestTown(player, pos, false);
    if (!town) {
        Refuse(T("buildNoTown", Game::Lib::Buildings()[type].Name()), fromBuilding);
        return;
    }
    // Capturing by reference is fine because MakeOrRefuse calls the function before it returns.
    MakeOrRefuse(pos, fromBuilding, [&] { S::Building().Create(town->id, type, pos, &cost); });
}

// --- train ---

Libraries::Units::DataUnitMgmt& ActionTrain::Objects() { return Game::Lib::Units(); }

void ActionTrain::Chosen(Libraries::Units::DataUnit& obj, Players::Player& player, MapElements::MapElementInfo& go,
                         const Tools::KVector& pos) {
    ChooseMaterials(obj, player, go, pos, Train);
}

void ActionTrain::Train(Players::Player& player, const std::string& type, const Tools::KVector& pos,
                        const MapElements::Cost& cost, bool fromBuilding) {
    // Checked when the unit is placed and not when the window opens, since another unit may have
    // moved onto the field in between.
    if (auto* u = S::Unit(pos)) {
        Refuse(T("trainBlocked", u->Name()), fromBuilding);
        return;
    }
    MakeOrRefuse(pos, fromBuilding, [&] { S::Unit().Create(player.id, type, pos, &cost); });
}

// --- magic ---

Libraries::Spells::SpellMgmt& ActionMagic::Objects() { return Game::Lib::Spells(); }

bool ActionMagic::Offers(Libraries::Spells::Spell& obj, MapElements::MapElementInfo* info) {
    // Only spells the caster already knows are listed, so without a caster the list stays empty.
    return info && info->data->spells.Know(obj.id);
}

void ActionMagic::Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info,
                          const Tools::KVector& pos, ActionHolder& holder) {
    // Any event but NextRound opens the choice. NextRound means a wait has ended, and the
    // "waiting" entry names the spell picked back then.
    if (evt != ActionEvent::NextRound) {
        BaseSelectElementAction::Perform(evt, player, info, pos, holder);
        return;
    }
    auto* waiting = holder.data.Find("waiting");
    if (!waiting || !info || !Objects().ContainsKey(*waiting)) return;
    // The wait gathered the spell's points for this performance.
    auto& spell = Objects()[*waiting];
    // Stops at zero, so 5 points against a cost of 8 leave 0 and not -3.
    info->data->ap = std::max(0, info->data->ap - spell.cost);
    Cast(spell.id, player, *info);
}

void ActionMagic::Chosen(Libraries::Spells::Spell& obj, Players::Player& player, MapElements::MapElementInfo& go,
                         const Tools::KVector&) {
    // The spell's own cost decides here, so WaitRound gets it explicitly instead of the -1 that
    // stands for the action's cost. The spell id travels along as the setting, so that the wait
    // knows what to cast.
    if (go.data->ap < obj.cost) {
        if (auto* h = HolderOf(go, id))
            ::Actions::ActionHelper::WaitRound(go.data->action, *h, go, go.Pos(), obj.cost, obj.id,
                                               ActionEvent::NextRound);
        return;
    }
    // Paid before the target is chosen, because Cast hands the cost to the selection for a refund.
    // With 10 points and a cost of 4 the caster drops to 6, and cancelling the target brings back
    // 10.
    go.data->ap -= obj.cost;
    Cast(obj.id, &player, go);
}

// Hands over to the "magicSelect" action, which lets the player choose the target. Both callers
// have taken the points already, so this only prepares the holder and starts the selection.
void ActionMagic::Cast(const std::string& spell, Players::Player* player, MapElements::MapElementInfo& caster) {
    auto& select = Libraries::LClass::s->GetNewAction("magicSelect");
    // The selection keeps a pointer to its holder until it ends; one selection runs at a time.
    static ActionHolder casting;
    casting = select.Create("");
    // The selection finds the spell to cast under the same "waiting" key that marks a finished
    // wait.
    casting.data.Set("waiting", spell);
    // A cancelled target choice gives the spell's points back.
    casting.cost = Game::Lib::Spells().ContainsKey(spell) ? Game::Lib::Spells()[spell].cost : 0;
    Tools::KVector pos = caster.Pos();
    select.Perform(ActionEvent::Direct, player, &caster, pos, casting);
}

// --- learning ---

Libraries::Spells::SpellMgmt& ActionSpellLearn::Objects() { return Game::Lib::Spells(); }

bool ActionSpellLearn::Offers(Libraries::Spells::Spell& obj, MapElements::MapElementInfo* info) {
    // The reverse of the casting list: only spells the element does not know yet.
    return info && !info->data->spells.Know(obj.id);
}

void ActionSpellLearn::Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info,
                               const Tools::KVector& pos, ActionHolder& holder) {
    // Same split as for casting: a choice now, or the end of a wait for the spell named in
    // "waiting". Price is used for both ways, so waiting costs the same as learning at once.
    if (evt != ActionEvent::NextRound) {
        BaseSelectElementAction::Perform(evt, player, info, pos, holder);
        return;
    }
    auto* waiting = holder.data.Find("waiting");
    if (!waiting || !info || !Objects().ContainsKey(*waiting)) return;
    auto& spell = Objects()[*waiting];
    info->data->ap = std::max(0, info->data->ap - Price(spell));
    Learn(spell.id, *info);
}

void ActionSpellLearn::Chosen(Libraries::Spells::Spell& obj, Players::Player&, MapElements::MapElementInfo& go,
                              const Tools::KVector&) {
    int price = Price(obj);
    // With too few points nothing is taken or learned yet; the wait window is offered if the
    // element has a holder of this action.
    if (go.data->ap < price) {
        if (auto* h = HolderOf(go, id))
            ::Actions::ActionHelper::WaitRound(go.data->action, *h, go, go.Pos(), price, obj.id,
                                               ActionEvent::NextRound);
        return;
    }
    // Taken before Learn, which refreshes the panel and so shows the reduced points.
    go.data->ap -= price;
    Learn(obj.id, go);
}

void ActionSpellLearn::Learn(const std::string& spell, MapElements::MapElementInfo& learner) {
    // Expects an id that is in the library; both callers pass the id of a record they have just
    // looked up.
    auto& s = Game::Lib::Spells()[spell];
    learner.data->spells.Learn(spell);
    learner.AddNoti(T("spellLearned", learner.Name(), s.Name()), s.Sprite());
    ::Actions::ActionUI::Get().UpdatePanel(learner.Pos());
}

// --- upgrade entries ---

void BuildUpgradeSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    // The building flag picks the library, so a building upgrades only to a building and a unit
    // only to a unit. The casts give both branches one common type.
    auto& target = building ? static_cast<Libraries::Buildings::BaseDataBuildingUnit&>(Game::Lib::Buildings()[build])
                            : static_cast<Libraries::Buildings::BaseDataBuildingUnit&>(Game::Lib::Units()[build]);
    target.ShowLexicon(panel, nullptr, &pos);
    panel.AddHeaderLabel("Real cost");
    auto* e = FindElement(go, building);
    // Credits what the present type costs against the target. If the target needs 30 of a resource
    // and the present type 20, 10 is shown; at 30 against 30 the line is left out. A resource the
    // present type lacks counts in full, and if the element is gone every amount does.
    const Tools::OrderedMap<std::string, int>* current = e ? &e->BaseData().cost : nullptr;
    bool shown = false;
    for (auto& [rid, amount] : target.cost) {
        int extra = amount;
        if (current && current->Find(rid)) {
            extra = amount - *current->Find(rid);
            if (extra <= 0) continue;
        }
        Game::Lib::Res()[rid].AddImageLabel(panel, extra);
        shown = true;
    }
    if (!shown) panel.AddLabel("No extra cost");
}

void BuildUpgradeSplitElement::Perform() {
    if (auto w = window.lock()) w->Close();
    auto* e = FindElement(go, building);
    // The entry may be picked after the element was lost; then closing the window is all that
    // happens.
    if (!e) return;
    auto& target = building ? static_cast<Libraries::Buildings::BaseDataBuildingUnit&>(Game::Lib::Buildings()[build])
                            : static_cast<Libraries::Buildings::BaseDataBuildingUnit&>(Game::Lib::Units()[build]);
    // Copied out of this object, because the material window's callback may run after the entry
    // and its window are gone.
    int64_t uid = go;
    bool b = building;
    std::string type = build;
    Tools::KVector at = e->Pos();
    MapElements::MaterialWindow::ShowBuildMaterialWindow(
        target, at,
        [uid, b, type, at](const MapElements::Cost& cost) {
            // The element is looked up once more when the materials are confirmed. The panel at
            // the remembered field is refreshed either way, so a lost element does not stay on
            // show.
            if (auto* el = FindElement(uid, b)) el->Upgrade(type, cost);
            ::Actions::ActionUI::Get().UpdatePanel(at);
        },
        &e->Player());
    ::Actions::ActionUI::Get().UpdatePanel(at);
}

::Actions::ActionSplitEntry BuildUpgradeSplitElement::Entry(std::shared_ptr<BuildUpgradeSplitElement> self) {
    auto& target = building ? static_cast<Libraries::BaseData&>(Game::Lib::Buildings()[build])
                            : static_cast<Libraries::BaseData&>(Game::Lib::Units()[build]);
    ::Actions::ActionSplitEntry e;
    e.title = target.Name();
    e.icon = target.Sprite();
    // Both callbacks share ownership of self, which keeps the upgrade's data alive as long as the
    // entry exists.
    e.detail = [self](UI::PanelBuilder& p) { self->ShowDetail(p); };
    e.perform = [self] { self->Perform(); };
    return e;
}

}  // namespace Classes::Actions
