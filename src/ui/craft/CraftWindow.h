#pragma once
// The craft window of a building or unit: the queue of its orders first, then one entry per receipt
// that can be ordered. Orders live in the craft holder's data as "craft0", "craft1", ... each
// "receipt:count" (count -1 for an endless order), so they are saved with the element.
#include <optional>
#include <string>
#include <vector>

#include "library/ActionHolder.h"
#include "library/OrderedMap.h"
#include "ui/windows/SplitElement.h"

namespace Libraries::Crafts {
class Craft;
}
namespace MapElements {
class MapElementInfo;
}

namespace Crafts {

using OrderData = Tools::OrderedMap<std::string, std::string>;

struct CraftOrder {
    std::string id;
    int count = 0;  // -1 endless
};

// The orders from "craft0" on, while there is no gap.
std::vector<CraftOrder> Orders(const OrderData& data);
// The smallest i without an order "craft" + i.
int NextFreeID(const OrderData& data);
// "10x Tools", "Endless Tools"; an unknown receipt shows its id.
std::string OrderText(const CraftOrder& order);

// The craft holder of an element, found again by handle each time: a window may outlive both.
struct CraftHolderRef {
    int64_t uid = -1;
    bool building = false;
    int index = -1;

    static CraftHolderRef Of(MapElements::MapElementInfo& info, const Actions::ActionHolder& holder);
    MapElements::MapElementInfo* Element() const;
    Actions::ActionHolder* Holder() const;
};

class CraftSplitElement : public UI::SplitElement {
  public:
    CraftSplitElement(Libraries::Crafts::Craft& craft, MapElements::MapElementInfo& info,
                      Actions::ActionHolder& holder);
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override {}
    int NextFreeID() const;
    // Queues the receipt count times (-1 endless) under the next free key.
    void Order(int count);

  private:
    std::string _craft;  // receipt id
    CraftHolderRef _ref;
};

class CraftStatusSplitElement : public UI::SplitElement {
  public:
    CraftStatusSplitElement(MapElements::MapElementInfo& info, Actions::ActionHolder& holder);
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override {}
    // Removes order i, moves the later ones down and shows the list again.
    void Remove(int i);

  private:
    CraftHolderRef _ref;
};

class CraftWindow {
  public:
    // The split window "Craft" for the element's craft holder; without a window root (headless
    // rules) the entries go to the action view, which records them.
    static void Show(Players::Player* player, MapElements::MapElementInfo& info, Actions::ActionHolder& holder);
};

}  // namespace Crafts
