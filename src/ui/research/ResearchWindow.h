#pragma once
// The research window: the research under way, a new plan put together from the elements the
// nation has developed, the finished researches, the research notifications and help.
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "ui/buttons/GameButton.h"
#include "ui/windows/SplitElement.h"

namespace qe::ui {
class Text;
}

namespace Players::PlayerResearches {

class ResearchGameButtonRun : public Classes::GameButtons::BaseGameButtonRun {
  public:
    ResearchGameButtonRun() : BaseGameButtonRun("research") {}
    void Run(Players::Player* player) override;
};

// "Actual": what is researched now, and the plan of the next research.
class ResearchStatusSplitElement : public UI::SplitElement {
  public:
    ResearchStatusSplitElement();
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override;
    // Shows the plan and lets the start button follow it.
    void UpdateDesc();

    const std::string& DescText() const { return descText; }
    bool StartEnabled() const { return !elements.empty(); }

  private:
    qe::Handle<qe::ui::Text> desc;
    qe::Handle<qe::ui::Button> start;
    std::vector<std::string> elements;  // in the order chosen, repeats allowed
    std::string descText;
};

class ResearchFinishSplitElement : public UI::SplitElement {
  public:
    ResearchFinishSplitElement();
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override;
};

}  // namespace Players::PlayerResearches
