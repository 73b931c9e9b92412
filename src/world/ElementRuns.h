#pragma once
// Code hooks of nation elements: developing "light" or "shadow" gives the player a free unit of that
// element on a suitable field.
#include <string>

#include "library/KVector.h"

namespace Players {
class Player;
}
namespace UI {
class PanelBuilder;
}

namespace Classes::ElementRuns {

class BaseElementRun {
  public:
    std::string id;
    explicit BaseElementRun(std::string key) : id(std::move(key)) {}
    virtual ~BaseElementRun() = default;
    virtual void Develop(Players::Player& player) = 0;
    virtual void ShowDetail(UI::PanelBuilder& panel) {}
};

class LightElement : public BaseElementRun {
  public:
    LightElement() : BaseElementRun("light") {}
    void Develop(Players::Player& player) override;
    void ShowDetail(UI::PanelBuilder& panel) override;
    // Walkable land near water on the standard level, else any walkable land there.
    virtual Tools::KVector CreateNewSpot();

  protected:
    using BaseElementRun::BaseElementRun;
};

class ShadowElement : public LightElement {
  public:
    ShadowElement() : LightElement("shadow") {}
    // Floatable ground on the level below the standard one.
    Tools::KVector CreateNewSpot() override;
};

}  // namespace Classes::ElementRuns
