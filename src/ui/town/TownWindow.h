#pragma once
// The town window ("Details about <name>") and the entries it shares with the kingdom overview and
// the information windows: the general page, resources, needs, a debug page, and the jump lists to
// units and buildings. Entries keep the town's id and look it up each time a page is shown.
#include <optional>
#include <string>

#include "engine/Handle.h"
#include "ui/windows/SplitElement.h"

namespace Towns {
class Town;
}

namespace UI {

class WindowBuilderSplit;

class TownWindow {
  public:
    // Builds, fills and shows the window of the town.
    static WindowBuilderSplit& Show(Towns::Town& town);
};

}  // namespace UI

namespace Towns {

// Base of the town entries: the town by id, none once the game is gone.
class TownEntry : public UI::SplitElement {
  public:
    TownEntry(const std::string& title, const std::string& icon, const Town& town);
    Town* GetTown() const;
    void Perform() override;

  protected:
    int _town;
};

class TownGeneralSplitElement : public TownEntry {
  public:
    explicit TownGeneralSplitElement(Town& town);
    void ShowDetail(UI::PanelBuilder& panel) override;
};

class DebugTownSplitElement : public TownEntry {
  public:
    explicit DebugTownSplitElement(Town& town);
    void ShowDetail(UI::PanelBuilder& panel) override;
};

class TownResSplitElement : public TownEntry {
  public:
    explicit TownResSplitElement(Town& town);
    void ShowDetail(UI::PanelBuilder& panel) override;
};

class TownUsageSplitElement : public TownEntry {
  public:
    explicit TownUsageSplitElement(Town& town);
    void ShowDetail(UI::PanelBuilder& panel) override;
    void ShowInhabitants(UI::PanelBuilder& panel);
};

}  // namespace Towns

namespace Players::Kingdoms {

// "Units" or "Buildings" of the acting player, of one town or of all: a button per element that
// closes the window, glides to the element and opens its information window.
class CameraUnitSplitElement : public UI::SplitElement {
  public:
    CameraUnitSplitElement(UI::WindowBuilderSplit& b, const Towns::Town* town);
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override;

  protected:
    CameraUnitSplitElement(UI::WindowBuilderSplit& b, const Towns::Town* town, bool buildings);
    qe::Handle<UI::WindowBuilderSplit> b;
    std::optional<int> town;
    bool buildings = false;
};

class CameraBuildingSplitElement : public CameraUnitSplitElement {
  public:
    CameraBuildingSplitElement(UI::WindowBuilderSplit& b, const Towns::Town* town);
};

// A town's general page with a way into the town window and a jump to each of its buildings.
class CameraTownSplitElement : public Towns::TownGeneralSplitElement {
  public:
    CameraTownSplitElement(UI::WindowBuilderSplit& b, Towns::Town& town);
    void ShowDetail(UI::PanelBuilder& panel) override;

  private:
    qe::Handle<UI::WindowBuilderSplit> b;
};

}  // namespace Players::Kingdoms
