#pragma once
// The information window of a building or unit: what the player may want to know about it, one
// entry per subject. Entries keep the element's handle and look it up each time a page is shown, so
// a window whose element is gone shows empty pages instead of reading freed memory.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Seam.h"
#include "library/KVector.h"
#include "ui/windows/SplitElement.h"

namespace MapElements {
class MapElementInfo;
}

namespace UI {

class WindowBuilderSplit;

// Finds an element again by its handle; null once it is dead or the game has ended.
struct ElementRef {
    int64_t uid = -1;
    bool building = false;
    explicit ElementRef(const MapElements::MapElementInfo& e);
    MapElements::MapElementInfo* Get() const;
};

class InfoWindow {
  public:
    // The entries every element has, in their order; unfinished.
    static WindowBuilderSplit& Base(MapElements::MapElementInfo& element);
    // The information and lexicon pages in front, items and help texts of the category behind, finished.
    static WindowBuilderSplit& Complete(MapElements::MapElementInfo& element, WindowBuilderSplit& window,
                                        SplitElementPtr lexicon, const std::string& help);

    // The debug page, which the debug screens provide; none when unset.
    using EntryFactory = std::function<SplitElementPtr(MapElements::MapElementInfo&)>;
    static qe::Seam<SplitElementPtr(MapElements::MapElementInfo&)>& DebugEntry();
};

}  // namespace UI

namespace MapElements {

// "Information": owner, hit and action points; for the owner also the latest news, construction
// and the element's own modifiers.
class MapElementSplitInfo : public UI::SplitElement {
  public:
    explicit MapElementSplitInfo(MapElementInfo& info);
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override {}

  private:
    UI::ElementRef _info;
};

class TerrainSplitElement : public UI::SplitElement {
  public:
    TerrainSplitElement(const std::string& terrain, const Tools::KVector& pos);
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override;

  private:
    std::string _data;  // terrain id
    Tools::KVector _pos;
};

class DebugSpellSplitElement : public UI::SplitElement {
  public:
    explicit DebugSpellSplitElement(MapElementInfo& info);
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override;

  private:
    UI::ElementRef _mapElementInfo;
};

}  // namespace MapElements

namespace Buildings {

class BuildingLexiconInfo : public UI::SplitElement {
  public:
    explicit BuildingLexiconInfo(MapElements::MapElementInfo& building);
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override {}

  private:
    UI::ElementRef _unit;
};

}  // namespace Buildings

namespace Units {

class UnitLexiconInfo : public UI::SplitElement {
  public:
    explicit UnitLexiconInfo(MapElements::MapElementInfo& unit);
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override {}

  private:
    UI::ElementRef _unit;
};

}  // namespace Units

namespace Items {

// The equipment page of an element: its slots, each opening the choice of items.
class ItemSplitInfo : public UI::SplitElement {
  public:
    explicit ItemSplitInfo(MapElements::MapElementInfo& info);
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override {}

  private:
    UI::ElementRef _info;
};

class BuildingItemSplitInfo : public ItemSplitInfo {
  public:
    using ItemSplitInfo::ItemSplitInfo;
};

class UnitItemSplitInfo : public ItemSplitInfo {
  public:
    using ItemSplitInfo::ItemSplitInfo;
};

}  // namespace Items

namespace Classes::Actions {

// "Actions": the full panel of every action holder of the element, for reading only.
class ActionDisplaySplitElement : public UI::SplitElement {
  public:
    explicit ActionDisplaySplitElement(MapElements::MapElementInfo& info);
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override;

  private:
    UI::ElementRef _info;
};

}  // namespace Classes::Actions
