#pragma once
// The notifications of one list (a player's, a town's or an element's), grouped by round.
#include <functional>
#include <memory>
#include <string>

#include "ui/windows/SplitElement.h"

namespace Game {
class BaseInfoMgmt;
}

namespace UI {

class InfosSplitElement : public SplitElement {
  public:
    // The list is looked up each time the page is shown, so a list whose owner is gone shows nothing.
    explicit InfosSplitElement(std::function<Game::BaseInfoMgmt*()> infoMgmt);

    void ShowDetail(PanelBuilder& panel) override;
    void Perform() override;

  private:
    std::function<Game::BaseInfoMgmt*()> _infoMgmt;
};

}  // namespace UI
