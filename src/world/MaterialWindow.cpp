/*
 * Settles which concrete resources pay for a generic material before something is built.
 * ShowBuildMaterialWindow finds the generic entry in the type's cost, gathers the members the
 * nearest town knows, and then passes a cost on at once, reports that nothing fits, or opens a
 * split window. In that window each material has a ready cost, while the own mix moves amounts
 * from the generic entry to chosen members until none is left. Either way the result reaches the
 * caller through the perform callback, after which the panel of the field is updated.
 */
#include "world/MaterialWindow.h"

#include <algorithm>

#include "library/BuildingUnitRecords.h"
#include "library/Errors.h"
#include "library/NationRecords.h"
#include "library/PanelBuilder.h"
#include "library/T.h"
#include "world/ActionWindows.h"
#include "world/C.h"
#include "world/Lib.h"
#include "world/ModifierHook.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"

namespace MapElements {

using Game::S;
using Libraries::T;

namespace {

// Building and unit types live in separate libraries, so an id is enough only together with the
// flag. The split elements keep these two instead of a reference to the type.
const Libraries::Buildings::BaseDataBuildingUnit& TypeOf(const std::string& id, bool building) {
    if (building) return Game::Lib::Buildings()[id];
    return Game::Lib::Units()[id];
}

bool IsBuildingType(const Libraries::Buildings::BaseDataBuildingUnit& type) {
    return dynamic_cast<const Libraries::Buildings::DataBuilding*>(&type) != nullptr;
}

std::string BuildTimeText(int buildTime, Players::Player* player, const Tools::KVector& pos) {
    return Game::ModifierHook::CalcText(player, Game::C::BuildRes, buildTime, pos);
}

// The known, visible members of a combined resource, in category order.
std::vector<Libraries::Res::Resource*> Members(const std::string& combine, const Towns::Town* town, bool withSpecial) {
    // Without a town the result is empty, whatever the category holds. The generic resource is
    // skipped because it belongs to its own category and cannot pay for itself.
    std::vector<Libraries::Res::Resource*> out;
    for (auto* r : Game::Lib::Res().GetAllByCategory(combine)) {
        if (r->id == combine || (!withSpecial && r->special)) continue;
        if (town && town->KnowRes(r->id)) out.push_back(r);
    }
    return out;
}

}  // namespace

// An amount already listed for the member is kept and added to: material 10 and wood 5, replaced
// by wood, give wood 15 and no material entry. The input cost is left as it is, so one type cost
// can serve several offers.
Cost MaterialWindow::Replace(const Cost& cost, const std::string& replace, const std::string& member) {
    Cost out = cost;
    int amount = out.Find(replace) ? *out.Find(replace) : 0;
    int have = out.Find(member) ? *out.Find(member) : 0;
    out.Set(member, have + amount);
    out.Erase(replace);
    return out;
}

// The values come from the cost passed in, not from the type's listed cost, so two materials for
// the same type can show different hp, ap and build time.
void MaterialWindow::ShowCalculated(UI::PanelBuilder& panel, const Libraries::Buildings::BaseDataBuildingUnit& type,
                                    const Cost& cost, Players::Player* player, const Tools::KVector& pos) {
    auto calc = CalculatedData::Calc(type, cost);
    panel.AddHeaderLabelT("general");
    panel.AddSubLabel(T("hp"), std::to_string(calc.hp), "hp");
    panel.AddSubLabel(T("ap"), std::to_string(calc.ap), "ap");
    std::string bt = BuildTimeText(calc.buildTime, player, pos) + " " + T("roundUnit", calc.buildTime);
    auto& res = Game::Lib::Res();
    if (res.ContainsKey(Game::C::BuildRes))
        panel.AddSubLabel(res[Game::C::BuildRes].Name(), bt, "round");
    else
        panel.AddSubLabel(T("buildTime"), bt, "round");
}

void MaterialWindow::ShowBuildMaterialWindow(const Libraries::Buildings::BaseDataBuildingUnit& type,
                                             const Tools::KVector& pos, CostPerform perform, Players::Player* player) {
    if (!player) player = S::ActPlayer();
    auto& res = Game::Lib::Res();
    // The search stops at the first resource that names a category, so one category is resolved
    // per call. Entries of other categories pass through to perform unchanged.
    std::string combine;
    for (auto& [rid, amount] : type.cost) {
        auto& r = res[rid];
        if (!r.combine.empty()) {
            combine = r.combine;
            break;
        }
    }
    if (combine.empty()) {
        perform(type.cost);
        return;
    }
    // There may be no acting player either. The town is then null, Members returns nothing, and
    // the call ends in the message below.
    Towns::Town* town = player ? S::Towns().NearestTown(*player, pos, false) : nullptr;
    auto members = Members(combine, town, true);
    if (members.size() == 1) {
        perform(Replace(type.cost, combine, members[0]->id));
        return;
    }
    auto& ui = Actions::ActionWindows::Get();
    // Nothing fits, so perform is not called. The message lists the whole category, whether the
    // town knows the members or not, to show the player what would be accepted.
    if (members.empty()) {
        std::vector<std::string> names;
        for (auto* r : res.GetAllByCategory(combine))
            if (r->id != combine) names.push_back(r->Name());
        std::string list;
        for (auto& n : names) list += (list.empty() ? "" : ", ") + n;
        std::string level = town ? town->GetTownLevelName() : "";
        std::string name = town ? town->name : "";
        ui.ShowOk(T("constructionMaterial"),
                  T("constructionMaterialNothing", level, name) + "\n\n" + T("material") + ": " + list);
        return;
    }
    bool building = IsBuildingType(type);
    auto window = ui.CreateSplitWindow(T("constructionMaterial"), T("constructionMaterialUse"));
    for (auto* m : members) {
        // The window's entry owns the element through its callbacks, while the element refers back
        // to the window weakly. A shared pointer in both directions would keep the two alive for
        // ever.
        auto e = std::make_shared<MaterialSplitElement>();
        e->build = type.id;
        e->building = building;
        e->pos = pos;
        e->cost = Replace(type.cost, combine, m->id);
        e->perform = perform;
        e->resource = m->id;
        window->Add(e->Entry(e, window));
    }
    // town can be used without a check here: Members finds nothing without a town, and an empty
    // list has already returned.
    auto own =
        std::make_shared<MaterialSelfSplitElement>(combine, type.id, building, town->id, pos, type.cost, perform);
    own->window = window;
    window->Add(own->Entry(own));
    window->AddHelp("material");
    window->Finish();
}

// --- one material ---

void MaterialSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    auto& type = TypeOf(build, building);
    panel.AddImageLabel(type.Name(), type.Sprite());
    panel.AddResT("constructionCost", cost);
    MaterialWindow::ShowCalculated(panel, type, cost, S::ActPlayer(), pos);
}

void MaterialSplitElement::Perform() {
    if (auto w = window.lock()) w->Close();
    CostPerform p = perform;
    Tools::KVector at = pos;
    p(cost);
    Actions::ActionWindows::Get().UpdatePanel(at);
}

Actions::ActionSplitEntry MaterialSplitElement::Entry(std::shared_ptr<MaterialSplitElement> self,
                                                      std::weak_ptr<Actions::IActionSplitWindow> w) {
    window = w;
    auto& r = Game::Lib::Res()[resource];
    Actions::ActionSplitEntry e;
    e.title = r.Name();
    e.icon = r.Sprite();
    e.detail = [self](UI::PanelBuilder& p) { self->ShowDetail(p); };
    e.perform = [self] { self->Perform(); };
    return e;
}

// --- own mix ---

MaterialSelfSplitElement::MaterialSelfSplitElement(std::string replace, std::string build, bool building, int townId,
                                                   const Tools::KVector& pos, Cost cost, CostPerform perform)
    : _build(std::move(build)), building(building), pos(pos), _cost(cost), _costOrg(std::move(cost)),
      replace(std::move(replace)), _town(townId), perform(std::move(perform)) {
    UpdateDisabled();
}

// Looked up by id on each use, so no town pointer is held while the window is open. The result can
// be null, and callers check it.
Towns::Town* MaterialSelfSplitElement::Town() const { return S::Towns().Find(_town); }

const Libraries::Buildings::BaseDataBuildingUnit& MaterialSelfSplitElement::Type() const {
    return TypeOf(_build, building);
}

int MaterialSelfSplitElement::Left() const {
    auto* v = _cost.Find(replace);
    return v ? *v : 0;
}

// The text doubles as the lock: while it is set, Perform refuses. It must be renewed after each
// change to _cost.
void MaterialSelfSplitElement::UpdateDisabled() {
    int left = Left();
    if (left > 0)
        disabled = T("constructionOwnReplace", Game::Lib::Res()[replace].Text(left));
    else
        disabled.reset();
}

// The stock limits just the third amount, and equal amounts are shown once. With 25 left and 12 in
// stock the buttons are 1, 10, 12, 25; with 40 in stock they are 1, 10, 25; with 10 left and 4 in
// stock they are 1, 10, 4.
std::vector<int> MaterialSelfSplitElement::Buttons() const {
    int a = Left();
    auto* town = Town();
    int stock = town && !selected.empty() ? town->GetRes(selected) : 0;
    int s = std::min(a, stock);
    std::vector<int> out;
    if (a > 0) out.push_back(1);
    if (a > 9) out.push_back(10);
    if (a > 1 && s != 10 && s > 1) out.push_back(s);
    if (a > 1 && a != s && a != 10) out.push_back(a);
    return out;
}

// Moves amount from the generic entry to the selected member. With 25 left and wood at 5, a call
// with 10 gives 15 left and wood 15. The amount must not exceed Left, since the member receives
// all of it; Buttons offers no larger one. Zero moves nothing and just renews the lock and the
// window.
void MaterialSelfSplitElement::ReCalc(int amount) {
    if (auto* v = _cost.Find(replace)) {
        *v -= amount;
        if (*v <= 0) _cost.Erase(replace);
    }
    UpdateDisabled();
    if (!selected.empty() && amount != 0) {
        int have = _cost.Find(selected) ? *_cost.Find(selected) : 0;
        _cost.Set(selected, have + amount);
    }
    if (auto w = window.lock()) w->Reload();
}

void MaterialSelfSplitElement::Reset() {
    _cost = _costOrg;
    ReCalc(0);
}

void MaterialSelfSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    auto& type = Type();
    auto& res = Game::Lib::Res();
    panel.AddImageLabel(type.Name(), type.Sprite());
    // The buttons come before the long cost list, so they stay on screen whatever the cost holds.
    int left = Left();
    if (left <= 0) {
        panel.AddLabel(T("constructionOwnReplaceNothing", type.Name()));
    } else {
        panel.AddHeaderLabel(T("constructionOwnReplace", res[replace].Text(left)));
        auto* town = Town();
        // Special resources are left out of the mix, though ShowBuildMaterialWindow does offer
        // them as a whole material.
        auto members = Members(replace, town, false);
        if (!members.empty()) {
            std::vector<std::string> ids, titles;
            for (auto* m : members) {
                ids.push_back(m->id);
                titles.push_back(m->Text(town ? town->GetRes(m->id) : 0));
            }
            // The choice must be valid before Buttons is called, as the stock of the selected
            // member decides one of the amounts. A choice that has left the list falls back to the
            // first member.
            if (selected.empty() || std::find(ids.begin(), ids.end(), selected) == ids.end()) selected = ids.front();
            panel.AddDropdown(ids, selected, titles, [this](const std::string& id) {
                selected = id;
                if (auto w = window.lock()) w->Reload();
            });
            auto& member = res[selected];
            for (int amount : Buttons())
                panel.AddImageTextButton(T("constructionOwnUseRes", member.Text(amount)), member.Sprite(),
                                         [this, amount] { ReCalc(amount); });
        }
    }
    panel.AddButtonT("reset", [this] { Reset(); });
    panel.AddResT("constructionCost", _cost);
    MaterialWindow::ShowCalculated(panel, type, _cost, S::ActPlayer(), pos);
}

void MaterialSelfSplitElement::Perform() {
    if (disabled) return;
    // The callback gets local copies, so neither it nor the panel update depends on this element's
    // fields once the call has begun.
    CostPerform p = perform;
    Tools::KVector at = pos;
    Cost c = _cost;
    p(c);
    Actions::ActionWindows::Get().UpdatePanel(at);
}

Actions::ActionSplitEntry MaterialSelfSplitElement::Entry(std::shared_ptr<MaterialSelfSplitElement> self) {
    Actions::ActionSplitEntry e;
    e.title = T("constructionOwn");
    e.icon = Type().Sprite();
    e.disabled = disabled;
    // The buttons keep the entry alive through the window's entry, not through themselves.
    std::weak_ptr<MaterialSelfSplitElement> weak = self;
    e.detail = [self](UI::PanelBuilder& p) { self->ShowDetail(p); };
    e.perform = [self] { self->Perform(); };
    // The disabled text above is a copy from the moment the entry is made. This callback reads the
    // current one, which changes as amounts are assigned.
    e.state = [weak]() -> std::optional<std::string> {
        if (auto s = weak.lock()) return s->disabled;
        return std::nullopt;
    };
    return e;
}

}  // namespace MapElements
