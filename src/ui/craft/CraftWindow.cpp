/*
 * Builds the craft window of a building or unit and edits its order queue, which is stored as text
 * entries in the craft holder's data. CraftWindow::Show makes one status entry plus one entry per
 * receipt and hands them to a split window or to the action view. The entries keep ids and a
 * CraftHolderRef instead of raw pointers, so a click looks up the holder again and changes no
 * queue when it is gone. Ordering writes under the next free key; removing rebuilds the queue and
 * reloads the window, because its buttons carry queue positions.
 */
#include "ui/craft/CraftWindow.h"

#include <cstdlib>
#include <memory>

#include "library/CoatCraftItemRecords.h"
#include "library/SplitHelper.h"
#include "library/T.h"
#include "rules/actions/ActionUI.h"
#include "rules/actions/ProduceActions.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "ui/windows/WindowsMgmt.h"
#include "world/BuildingMgmt.h"
#include "world/Lib.h"
#include "world/MapElementInfo.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace Crafts {

using Game::S;
using MapElements::MapElementInfo;

namespace {

// Null when the library has no crafts or does not know the id, so callers must handle an order
// whose receipt has vanished from the library.
Libraries::Crafts::Craft* Receipt(const std::string& id) {
    auto* lib = Game::Lib::Game().crafts;
    return lib && lib->ContainsKey(id) ? &(*lib)[id] : nullptr;
}

std::string Key(int i) { return "craft" + std::to_string(i); }

}  // namespace

// Reading stops at the first missing key: with "craft0" and "craft2" present, only "craft0" is
// returned. Whatever removes an order must therefore close the gap behind it.
std::vector<CraftOrder> Orders(const OrderData& data) {
    std::vector<CraftOrder> out;
    for (int i = 0;; ++i) {
        auto* v = data.Find(Key(i));
        if (!v) break;
        auto [id, count] = Tools::SplitHelper::SplitInt(*v);
        out.push_back({id, count});
    }
    return out;
}

// With "craft0" and "craft1" taken this gives 2, the end of the queue. If there were a gap, the
// new order would fill it.
int NextFreeID(const OrderData& data) {
    int i = 0;
    while (data.Contains(Key(i))) ++i;
    return i;
}

std::string OrderText(const CraftOrder& order) {
    auto* c = Receipt(order.id);
    std::string name = c ? c->Name() : order.id + " (unknown receipt)";
    if (order.count == -1) return "Endless " + name;
    return std::to_string(order.count) + "x " + name;
}

// The position in the action list is stored, not the holder's address, so the reference stays
// usable when the list is moved or replaced.
CraftHolderRef CraftHolderRef::Of(MapElementInfo& info, const Actions::ActionHolder& holder) {
    return {info.Uid(), info.IsBuilding(), info.data->action.IndexOf(&holder)};
}

MapElementInfo* CraftHolderRef::Element() const {
    if (!S::IsRunning()) return nullptr;
    // Buildings and units are looked up in separate managers, so the uid needs the building flag
    // with it.
    if (building) return S::Building().ByUid(uid);
    return S::Unit().ByUid(uid);
}

Actions::ActionHolder* CraftHolderRef::Holder() const {
    auto* e = Element();
    if (!e) return nullptr;
    auto& list = e->data->action.actions;
    // The stored index counts only while it is in range and still points at a "craft" action.
    // Otherwise, for example after the list became shorter, the lookup by id below takes over.
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)].id == "craft")
        return &list[static_cast<size_t>(index)];
    return e->data->action.Get("craft");
}

// --- one receipt

CraftSplitElement::CraftSplitElement(Libraries::Crafts::Craft& craft, MapElementInfo& info,
                                     Actions::ActionHolder& holder)
    : SplitElement(craft.Name(), craft.Sprite()), _craft(craft.id), _ref(CraftHolderRef::Of(info, holder)) {}

int CraftSplitElement::NextFreeID() const {
    auto* h = _ref.Holder();
    return h ? Crafts::NextFreeID(h->data) : 0;
}

void CraftSplitElement::Order(int count) {
    auto* h = _ref.Holder();
    if (!h) return;
    // A receipt "tools" ordered ten times is stored as "tools:10", the form that Orders splits
    // again.
    h->data.Set(Key(Crafts::NextFreeID(h->data)), _craft + ":" + std::to_string(count));
    if (auto* e = _ref.Element())
        Actions::ActionUI::Get().ShowPanelMessage("Queued " + OrderText({_craft, count}) + ".", e->IsBuilding());
}

void CraftSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    auto* c = Receipt(_craft);
    if (!c) return;
    // Name and description; the receipt's own page would list the resources and requirements once
    // more, so they follow here in the form that counts for this element.
    c->BaseData::ShowLexicon(panel);
    // One line for what goes in and out, so the order buttons stay in sight.
    std::string makes, uses;
    // The sign of an amount gives its direction: positive is produced, negative is consumed, zero
    // is left out. The text gets the absolute value, so -2 is listed under uses as 2. A resource
    // missing from the library shows its bare id.
    for (auto& [res, amount] : c->res) {
        auto& lib = Game::Lib::Res();
        std::string text = lib.ContainsKey(res) ? lib[res].Text(std::abs(amount)) : res;
        std::string& list = amount > 0 ? makes : uses;
        if (amount != 0) list += (list.empty() ? "" : ", ") + text;
    }
    if (!makes.empty())
        panel.AddLabel(uses.empty() ? Libraries::T("craftMakes", makes) : Libraries::T("craftRecipe", makes, uses));
    panel.AddHeaderLabel("Actions");
    std::string name = c->Name();
    std::string icon = c->Sprite();
    struct Choice {
        std::string prefix;
        int count;
    };
    for (auto& [prefix, count] : std::vector<Choice>{{"", 1}, {"10x ", 10}, {"100x ", 100}, {"endless ", -1}}) {
        // The click comes after this loop and its temporary vector are gone, so the callback needs
        // its own copy of the count.
        int n = count;
        panel.AddImageTextButton(
            prefix + name, icon, [this, n] { Order(n); }, "click");
    }
    // Requirements are judged for the element at its current position, so they are left out once
    // it no longer exists.
    if (auto* e = _ref.Element()) {
        Tools::KVector pos = e->Pos();
        reqs::BuildPanel(c->req, panel, e, &pos);
    }
}

// --- the queue

CraftStatusSplitElement::CraftStatusSplitElement(MapElementInfo& info, Actions::ActionHolder& holder)
    : SplitElement("Status", "!Icons/base:craft"), _ref(CraftHolderRef::Of(info, holder)) {}

void CraftStatusSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    panel.AddHeaderLabel("Receipts");
    auto* h = _ref.Holder();
    // A vanished holder is treated like an empty queue and gives the same message.
    auto orders = h ? Orders(h->data) : std::vector<CraftOrder>{};
    if (orders.empty()) {
        panel.AddLabel("No active receipt found. You can add some from the left menu.");
        return;
    }
    panel.AddLabel("The first order is worked each round; click one to remove it.");
    for (size_t i = 0; i < orders.size(); ++i) {
        auto* c = Receipt(orders[i].id);
        int index = static_cast<int>(i);
        panel.AddImageTextButton(
            OrderText(orders[i]), c ? c->Sprite() : std::string("!Icons/base:craft"), [this, index] { Remove(index); },
            "click");
    }
}

void CraftStatusSplitElement::Remove(int i) {
    if (auto* h = _ref.Holder()) Libraries::Crafts::CraftMgmt::RebuildAfter(i, h->data);
    // The later orders have moved down, so the indexes held by the drawn buttons are stale until
    // the page is rebuilt.
    if (window) window->Reload();
}

// --- the window

void CraftWindow::Show(Players::Player* player, MapElementInfo& info, Actions::ActionHolder& holder) {
    Tools::KVector pos = info.Pos();
    std::vector<std::shared_ptr<UI::SplitElement>> entries;
    entries.push_back(std::make_shared<CraftStatusSplitElement>(info, holder));
    for (auto* c : Classes::Actions::ActionCraft::Receipts(player, &info, pos, holder))
        entries.push_back(std::make_shared<CraftSplitElement>(*c, info, holder));

    if (UI::WindowsMgmt::self) {
        auto& w = UI::WindowBuilderSplit::Create("Craft");
        for (auto& e : entries) w.Add(e);
        w.Finish();
        return;
    }
    auto w = Actions::ActionUI::Get().CreateSplitWindow("Craft", std::nullopt);
    for (auto& e : entries) {
        Actions::ActionSplitEntry entry;
        entry.title = e->title;
        entry.icon = e->icon ? e->icon->name : "";
        // The callbacks hold the shared pointer by value, which keeps the entry alive after the
        // local vector is gone.
        entry.detail = [e](UI::PanelBuilder& panel) { e->ShowDetail(panel); };
        entry.perform = [e] { e->Perform(); };
        w->Add(std::move(entry));
    }
    w->Finish();
}

}  // namespace Crafts
