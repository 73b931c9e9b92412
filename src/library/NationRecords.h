#pragma once
// The small records of nations, their elements, resources, researches, town needs and movement types.
#include <string>
#include <vector>

#include "library/BaseMgmt.h"

namespace Libraries::Nations {

class Nation : public BaseData {
  public:
    std::string Terrain;  // home terrain id
    std::string Ethos;
    std::string TownNameGenerator;           // name generator key for the nation's towns
    std::vector<std::string> TownNameLevel;  // level 1 first
    std::vector<std::string> elements;       // developed by the nation itself, in this order
    int maxElement = 0;
    Tools::OrderedMap<std::string, std::string> Modi;

    void ShowLexicon(UI::PanelBuilder& panel) override;
    using BaseData::ShowLexicon;

    QM_SAVED_FIELDS(BaseData, Terrain, Ethos, TownNameGenerator, TownNameLevel, elements, maxElement, Modi)
};

class NationMgmt : public BaseMgmt<Nation> {
  public:
    NationMgmt() : BaseMgmt<Nation>("nation", "!Icons/base:nation") {}

  protected:
    void ParseElement(Nation& ele, const std::string& header, const std::string& data) override;
};

}  // namespace Libraries::Nations

namespace Libraries::Elements {

class Element : public BaseData {
  public:
    std::string townHall;  // building a new town of a player with this element starts with

    void ShowLexicon(UI::PanelBuilder& panel) override;
    using BaseData::ShowLexicon;

    QM_SAVED_FIELDS(BaseData, townHall)
};

class ElementMgmt : public BaseMgmt<Element> {
  public:
    ElementMgmt() : BaseMgmt<Element>("element") {}

  protected:
    void ParseElement(Element& ele, const std::string& header, const std::string& data) override;
};

}  // namespace Libraries::Elements

namespace Libraries::Res {

class Resource : public BaseData {
  public:
    float price = 0;  // trade price; above 0 only is traded
    float weight = 0;
    float hp = 0;
    float ap = 0;
    // Set on a combined resource to its own id; its members carry that id in their category.
    std::string combine;
    bool special = false;  // left out of ordinary store lists
    std::vector<std::string> overlay;
    Tools::OrderedMap<std::string, std::string> modi;

    // T("resourceCount") of the name for the count (plural when it is not 1) and the count.
    std::string Text(double count) const;
    std::string Text(const std::string& count) const;

    void ShowLexicon(UI::PanelBuilder& panel) override;
    using BaseData::ShowLexicon;
    // The image label of Text(count).
    void AddImageLabel(UI::PanelBuilder& panel, int count) override;
    // The plural name with an amount word ("few", "plenty").
    void AddImageLabel(UI::PanelBuilder& panel, const std::string& text);
    using BaseData::AddImageLabel;

    QM_SAVED_FIELDS(BaseData, price, weight, hp, ap, combine, special, overlay, modi)
};

class ResourceMgmt : public BaseMgmt<Resource> {
  public:
    ResourceMgmt() : BaseMgmt<Resource>("resource", "res") {}

  protected:
    void ParseElement(Resource& ele, const std::string& header, const std::string& data) override;
};

}  // namespace Libraries::Res

namespace Libraries::Researches {

class Research : public BaseData {
  public:
    std::vector<std::string> elements;  // areas needed, repeats allowed

    QM_SAVED_FIELDS(BaseData, elements)
};

class ResearchMgmt : public BaseMgmt<Research> {
  public:
    ResearchMgmt() : BaseMgmt<Research>("research") {}

  protected:
    void ParseElement(Research& ele, const std::string& header, const std::string& data) override;
};

}  // namespace Libraries::Researches

namespace Libraries::Usages {

class Usage : public BaseData {
  public:
    float rate = 0;  // of the resource with the usage's id, per inhabitant and round
    int factor = 1;  // weight in the town's count of needs

    QM_SAVED_FIELDS(BaseData, rate, factor)
};

class UsageMgmt : public BaseMgmt<Usage> {
  public:
    UsageMgmt() : BaseMgmt<Usage>("usage") {}

  protected:
    void ParseElement(Usage& ele, const std::string& header, const std::string& data) override;
};

}  // namespace Libraries::Usages

namespace Libraries::Movements {

class Movement : public BaseData {
  public:
    int def = 0;  // cost of every terrain without its own cost for this type; 0 = impassable

    QM_SAVED_FIELDS(BaseData, def)
};

class MovementMgmt : public BaseMgmt<Movement> {
  public:
    MovementMgmt() : BaseMgmt<Movement>("movement") {}

  protected:
    void ParseElement(Movement& ele, const std::string& header, const std::string& data) override;
};

}  // namespace Libraries::Movements
