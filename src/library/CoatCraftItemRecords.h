#pragma once
// Coats of arms, craft receipts, items, fight modifiers and icon records.
#include <array>
#include <string>

#include "library/ActionHolder.h"
#include "library/BaseMgmt.h"

namespace Libraries::Coats {

class Coat : public BaseData {
  public:
    std::string icon16;
    std::string flag;
    std::string flag16;                      // drawn by the owner overlay
    std::array<float, 4> color{1, 1, 1, 1};  // the player's colour, red green blue alpha

    // A one-character id is named by "coat" + id (coat0 .. coat9), any other by the id.
    std::string Name() const override;

    // An HTML colour (#RGB, #RGBA, #RRGGBB, #RRGGBBAA or a few names); none for anything else.
    static std::optional<std::array<float, 4>> ParseColor(const std::string& text);

    QM_SAVED_FIELDS(BaseData, icon16, flag, flag16, color)
};

class CoatMgmt : public BaseMgmt<Coat> {
  public:
    CoatMgmt() : BaseMgmt<Coat>("coat") {}

    // The kingdom coat for a player number: number modulo the kingdom coats, or the number itself.
    std::string Auto(int number) const;
    // The kingdom coats must be named "0" .. "n-1" for Auto to find them.
    void AfterLoad() override;

  protected:
    void ParseElement(Coat& ele, const std::string& header, const std::string& data) override;
};

}  // namespace Libraries::Coats

namespace Libraries::Crafts {

class Craft : public BaseData {
  public:
    Tools::OrderedMap<std::string, int> res;  // negative consumed, positive produced

    void ShowLexicon(UI::PanelBuilder& panel) override;
    using BaseData::ShowLexicon;

    QM_SAVED_FIELDS(BaseData, res)
};

class CraftMgmt : public BaseMgmt<Craft> {
  public:
    CraftMgmt() : BaseMgmt<Craft>("craft") {}

    // Removes craft order i of "craft0", "craft1", ... moving the later ones down one place.
    static void RebuildAfter(int i, Tools::OrderedMap<std::string, std::string>& data);

  protected:
    void ParseElement(Craft& ele, const std::string& header, const std::string& data) override;
};

}  // namespace Libraries::Crafts

namespace Libraries::Items {

class Item : public BaseData {
  public:
    Actions::ActionHolders action;  // performed for the element that wears it

    void ShowLexicon(UI::PanelBuilder& panel) override;
    using BaseData::ShowLexicon;
    // The page for the element that wears it: requirements and actions at its field.
    void ShowOwn(UI::PanelBuilder& panel, MapElements::MapElementInfo& wearer);

    QM_SAVED_FIELDS(BaseData, action)
};

class ItemMgmt : public BaseMgmt<Item> {
  public:
    ItemMgmt() : BaseMgmt<Item>("item", "!Icons/base:item") {}

  protected:
    void ParseElement(Item& ele, const std::string& header, const std::string& data) override;
};

}  // namespace Libraries::Items

namespace Libraries::FightModis {

class FightModi : public BaseData {
  public:
    int modi = 0;

    void ShowLexicon(UI::PanelBuilder& panel) override;
    using BaseData::ShowLexicon;

    QM_SAVED_FIELDS(BaseData, modi)
};

class FightModiMgmt : public BaseMgmt<FightModi> {
  public:
    FightModiMgmt() : BaseMgmt<FightModi>("fightmodi") {}

  protected:
    void ParseElement(FightModi& ele, const std::string& header, const std::string& data) override;
};

}  // namespace Libraries::FightModis

namespace Libraries::Icons {

// Maps its id (an icon key) to the picture of its "icon" column.
class Icon : public BaseData {};

}  // namespace Libraries::Icons
