#pragma once
// Items worn by buildings and units in fixed slots. Items come from the element's town store and go
// back there; putting one on performs its Quest holders on the element, taking it off undoes them.
// Only the element's owner changes its equipment.
#include <optional>
#include <string>
#include <vector>

namespace Libraries::Items {
class Item;
}
namespace MapElements {
class MapElementInfo;
}
namespace Players {
class Player;
}
namespace UI {
class PanelBuilder;
}

namespace Items {

struct ItemSlot {
    std::string id;        // "pos1", "hand1", ...
    std::string category;  // the item category it takes
};

class Equipment {
  public:
    // Buildings: pos1..pos3 ("building"); units: hand1, hand2 ("hand"), armour, shoe.
    static const std::vector<ItemSlot>& Slots(const MapElements::MapElementInfo& element);
    // The items of the category the element could put on: not worn in any slot and in its town's store.
    static std::vector<Libraries::Items::Item*> Offered(const MapElements::MapElementInfo& element,
                                                        const std::string& category);

    // Puts the item on the slot, returning the old one first. The refusal, or none when done.
    static std::optional<std::string> Equip(MapElements::MapElementInfo& element, const std::string& slot,
                                            const std::string& itemId, Players::Player* acting);
    // Takes the slot's item off; an empty slot changes nothing.
    static std::optional<std::string> TakeOff(MapElements::MapElementInfo& element, const std::string& slot,
                                              Players::Player* acting);

    // The equipment page: one line per slot with a button that opens the choice.
    static void ShowPage(UI::PanelBuilder& panel, MapElements::MapElementInfo& element);
    // The element's equipment window.
    static void ShowWindow(MapElements::MapElementInfo& element);
    // The choice window of one slot.
    static void ShowChoice(MapElements::MapElementInfo& element, const ItemSlot& slot);

  private:
    static std::optional<std::string> Refusal(MapElements::MapElementInfo& element, Players::Player* acting);
    static void RemoveOld(MapElements::MapElementInfo& element, const std::string& slot, Players::Player* acting);
};

}  // namespace Items
