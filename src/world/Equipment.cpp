/*
 * Moves items between a town's store and the slots of a building or unit, and draws the windows
 * for it. Equip and TakeOff both pass Refusal first and share RemoveOld, which returns the old
 * item and undoes its effects. The windows lead from ShowPage's slot buttons to ShowChoice, whose
 * entries call Equip or TakeOff and then draw the open page again. Callbacks find their element
 * anew by uid each time they run.
 */
#include "world/Equipment.h"

#include <memory>

#include "library/CoatCraftItemRecords.h"
#include "library/Errors.h"
#include "library/L.h"
#include "library/PanelBuilder.h"
#include "library/T.h"
#include "world/ActionWindows.h"
#include "world/BuildingMgmt.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace Items {

using Game::S;
using Libraries::T;

namespace {

// Null while no game library is loaded, so callers test the result before using it.
Libraries::Items::ItemMgmt* ItemLib() { return Libraries::L::b ? Libraries::L::b->items : nullptr; }

// Callbacks keep the element's handle, never the pointer: the element may be gone when they run.
MapElements::MapElementInfo* Find(int64_t uid, bool building) {
    if (!S::IsRunning()) return nullptr;
    // Buildings and units sit in separate managers, so a uid is of use only together with the
    // building flag the callbacks carry along.
    MapElements::MapElementInfo* e = building ? static_cast<MapElements::MapElementInfo*>(S::Building().ByUid(uid))
                                              : static_cast<MapElements::MapElementInfo*>(S::Unit().ByUid(uid));
    // A dead element can still be found until it is collected; here it already counts as gone.
    return e && !e->IsDead() ? e : nullptr;
}

// The windows of the equipment page shown, so a change can draw it again.
std::weak_ptr<Actions::IActionWindow>& PageWindow() {
    // Weak, so this reference keeps no closed window alive; lock() gives null once the window is
    // gone.
    static std::weak_ptr<Actions::IActionWindow> w;
    return w;
}

}  // namespace

const std::vector<ItemSlot>& Equipment::Slots(const MapElements::MapElementInfo& element) {
    static const std::vector<ItemSlot> building = {{"pos1", "building"}, {"pos2", "building"}, {"pos3", "building"}};
    // Both hands take the same category, so a hand item fits either one.
    static const std::vector<ItemSlot> unit = {
        {"hand1", "hand"}, {"hand2", "hand"}, {"armour", "armour"}, {"shoe", "shoe"}};
    return element.IsBuilding() ? building : unit;
}

std::vector<Libraries::Items::Item*> Equipment::Offered(const MapElements::MapElementInfo& element,
                                                        const std::string& category) {
    std::vector<Libraries::Items::Item*> out;
    auto* lib = ItemLib();
    auto* town = element.Town();
    if (!lib || !town) return out;
    for (auto* item : lib->GetAllByCategory(category)) {
        bool worn = false;
        // An id worn in any slot is left out, whatever the store holds: with a sword on hand1 and
        // two more in town, hand2 is not offered a sword.
        for (auto& [slot, id] : element.data->items)
            if (id == item->id) worn = true;
        if (worn || town->GetRes(item->id) <= 0) continue;
        out.push_back(item);
    }
    return out;
}

// A missing acting player is refused like a stranger, and ownership is tested before the town.
// Once this returns none, the callers may use element.Town() without a test.
std::optional<std::string> Equipment::Refusal(MapElements::MapElementInfo& element, Players::Player* acting) {
    if (!acting || !element.Owner(acting->id)) return element.Name() + " belongs to " + element.Player().name;
    if (!element.Town()) return T("townNo");
    return std::nullopt;
}

// Needs a town, which Refusal has checked. The slot's entry stays as it is: Equip overwrites it
// and TakeOff erases it.
void Equipment::RemoveOld(MapElements::MapElementInfo& element, const std::string& slot, Players::Player* acting) {
    auto* id = element.data->items.Find(slot);
    if (!id) return;
    std::string old = *id;
    element.Town()->AddRes(old, 1, Towns::ResType::Equip);
    auto* lib = ItemLib();
    // An item the library no longer knows still goes back to the store, but there are no holders
    // to undo.
    if (!lib || !lib->ContainsKey(old)) return;
    // The holders run from a copy, so nothing an element does changes the shared item record.
    Actions::ActionHolders holders = (*lib)[old].action;
    Tools::KVector pos = element.Pos();
    // The event must be the one Equip performs with, so that the same holders are undone.
    Actions::Removes(holders, Actions::ActionEvent::Quest, acting, &element, &pos);
}

// Every refusal comes before the first change, so a refused call leaves element and store as they
// were. The caller passes a slot of the element and an item of its category, as ShowChoice does
// through Offered.
std::optional<std::string> Equipment::Equip(MapElements::MapElementInfo& element, const std::string& slot,
                                            const std::string& itemId, Players::Player* acting) {
    if (auto refusal = Refusal(element, acting)) return refusal;
    auto* lib = ItemLib();
    if (!lib || !lib->ContainsKey(itemId)) return "Item " + itemId + " not exist";
    auto& item = (*lib)[itemId];
    for (auto& [s, id] : element.data->items)
        if (id == itemId && s != slot) return element.Name() + " wears " + item.Name() + " already.";
    auto* worn = element.data->items.Find(slot);
    // The item already on this slot counts as done. Going on would undo and perform its effects
    // again, or refuse it when the store has none left.
    if (worn && *worn == itemId) return std::nullopt;
    auto* town = element.Town();
    if (town->GetRes(itemId) <= 0) return town->name + " has no " + item.Name() + ".";
    Tools::KVector pos = element.Pos();
    // Tested while the old item is still worn, so its effects are still in force.
    if (auto unmet = reqs::Desc(item.req, acting, &element, &pos)) return *unmet;

    // Must run before Set, as it reads the old id from the slot. Changing a sword for the town's
    // only axe leaves the store with one sword more and no axe.
    RemoveOld(element, slot, acting);
    element.data->items.Set(slot, itemId);
    town->AddRes(itemId, -1, Towns::ResType::Equip);
    Actions::ActionHolders holders = item.action;
    // Performed last, when the item is in its slot and out of the store.
    Actions::Performs(holders, Actions::ActionEvent::Quest, acting, &element, &pos);
    return std::nullopt;
}

std::optional<std::string> Equipment::TakeOff(MapElements::MapElementInfo& element, const std::string& slot,
                                              Players::Player* acting) {
    if (auto refusal = Refusal(element, acting)) return refusal;
    RemoveOld(element, slot, acting);
    // Only after RemoveOld, which still needs the id in the slot.
    element.data->items.Erase(slot);
    return std::nullopt;
}

void Equipment::ShowPage(UI::PanelBuilder& panel, MapElements::MapElementInfo& element) {
    auto* lib = ItemLib();
    int64_t uid = element.Uid();
    bool building = element.IsBuilding();
    for (const ItemSlot& slot : Slots(element)) {
        panel.AddHeaderLabel(T("item" + slot.id));
        auto* worn = element.data->items.Find(slot.id);
        std::string title = T("itemEquipNo"), icon = "no";
        // A known item shows its name and picture, one the library lacks shows its bare id, and an
        // empty slot keeps the defaults above.
        if (worn && lib && lib->ContainsKey(*worn)) {
            title = (*lib)[*worn].Name();
            icon = (*lib)[*worn].Sprite();
        } else if (worn) {
            title = *worn;
        }
        ItemSlot s = slot;
        panel.AddImageTextButton(title, icon, [uid, building, s] {
            if (auto* e = Find(uid, building)) ShowChoice(*e, s);
        });
    }
}

void Equipment::ShowWindow(MapElements::MapElementInfo& element) {
    if (auto old = PageWindow().lock()) old->Close();
    auto* lib = ItemLib();
    std::string title = lib ? lib->Name() : "items";
    auto window = Actions::ActionWindows::Get().CreateWindow(element.Name() + ": " + title);
    ShowPage(window->Panel(), element);
    window->AddClose();
    window->Finish(320);
    // Only this window is remembered; a page that ShowPage draws into another panel is not drawn
    // again after a change.
    PageWindow() = window;
}

void Equipment::ShowChoice(MapElements::MapElementInfo& element, const ItemSlot& slot) {
    auto& ui = Actions::ActionWindows::Get();
    if (!element.Town()) {
        ui.ShowOk(T("itemEquipNew"), T("townNo"));
        return;
    }
    int64_t uid = element.Uid();
    bool building = element.IsBuilding();
    std::string slotId = slot.id;
    // Copied into each entry, as it runs after ShowChoice has returned. The element is looked up
    // once more because the action just performed may have ended it. After a refusal the page is
    // drawn again too.
    auto done = [uid, building](const std::optional<std::string>& refusal) {
        auto* e = Find(uid, building);
        if (refusal) Actions::ActionWindows::Get().ShowPanelMessageError(*refusal, building);
        // The page shows the slots as they are now.
        if (e && PageWindow().lock()) ShowWindow(*e);
    };

    auto window = ui.CreateSplitWindow(T("itemEquipNew"), std::string("Equip"));
    Actions::ActionSplitEntry off;
    off.title = T("itemEquipUn");
    off.icon = "no";
    off.detail = [](UI::PanelBuilder& panel) {
        panel.AddHeaderLabel(T("itemEquipNo"));
        panel.AddLabel(T("itemEquipUn"));
    };
    off.perform = [uid, building, slotId, done] {
        auto* e = Find(uid, building);
        if (!e) return;
        // The acting player is asked for at the click, not when the window opens, so Refusal
        // judges whoever is in turn then.
        done(TakeOff(*e, slotId, S::ActPlayer()));
    };
    window->Add(std::move(off));

    Tools::KVector pos = element.Pos();
    for (auto* item : Offered(element, slot.category)) {
        Actions::ActionSplitEntry entry;
        entry.title = item->Name();
        entry.icon = item->Sprite();
        entry.audioPerform = "equip";
        // An item with unmet requirements stays in the list, with the reason. Equip tests them
        // again, since things may have changed while the window was open.
        entry.disabled = reqs::Desc(item->req, S::ActPlayer(), &element, &pos);
        std::string itemId = item->id;
        entry.detail = [uid, building, itemId](UI::PanelBuilder& panel) {
            auto* lib = ItemLib();
            if (!lib || !lib->ContainsKey(itemId)) return;
            auto* e = Find(uid, building);
            // With the element gone the item is still described, only without an element and
            // position.
            Tools::KVector at = e ? e->Pos() : Tools::KVector();
            (*lib)[itemId].ShowLexicon(panel, e, e ? &at : nullptr);
        };
        entry.perform = [uid, building, slotId, itemId, done] {
            auto* e = Find(uid, building);
            if (!e) return;
            done(Equip(*e, slotId, itemId, S::ActPlayer()));
        };
        window->Add(std::move(entry));
    }
    window->Finish();
}

}  // namespace Items
