#pragma once
// The set-up of an endless game: a map tab and a general tab whose entries write every choice at
// once into the start configuration (the game options' own dictionary while the set-up is open).
#include "library/OrderedMap.h"
#include "ui/buttons/GameButton.h"
#include "ui/windows/SplitElement.h"
#include "ui/windows/TabWindow.h"

namespace Libraries::Maps {
class DataMap;
}

namespace Endless {

using Config = Tools::OrderedMap<std::string, std::string>;

class EndlessGameButtonRun : public Classes::GameButtons::BaseGameButtonRun {
  public:
    EndlessGameButtonRun() : BaseGameButtonRun("endless") {}
    void Run(Players::Player* player) override;
};

class MapSplitTab : public UI::SplitElementTab {
  public:
    explicit MapSplitTab(Config& startConfig);
};

class GeneralSplitTab : public UI::SplitElementTab {
  public:
    explicit GeneralSplitTab(Config& startConfig);
};

class GeneralSplitElement : public UI::SplitElement {
  public:
    GeneralSplitElement(Config& startConfig, const std::string& title, const std::string& icon);
    Config* startConfig;
    int id = 0;
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override;  // Play
};

class PlayerSelectSplitElement : public GeneralSplitElement {
  public:
    PlayerSelectSplitElement(Config& startConfig, int n);
    void ShowDetail(UI::PanelBuilder& panel) override;
};

class MapSelectSplitElement : public UI::SplitElement {
  public:
    MapSelectSplitElement(Libraries::BaseData& map, MapSplitTab& tab, Config& startConfig);
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override;

  private:
    Libraries::BaseData* _map;
    Config* _startConfig;
    MapSplitTab* _tab;
};

class MapMoreSplitElement : public UI::SplitElement {
  public:
    MapMoreSplitElement();
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override;
};

}  // namespace Endless
