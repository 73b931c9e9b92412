#pragma once
// The choice of a campaign and of one of its scenarios, opened from the title menu.
#include "scenarios/Campaign.h"
#include "ui/buttons/GameButton.h"
#include "ui/windows/SplitElement.h"

namespace Scenarios {

class CampaignWindows : public ICampaignWindows {
  public:
    void ShowCampaigns(CampaignMgmt& campaigns) override;
    void ShowScenarios(Campaign& campaign) override;
};

class CampaignSplitElement : public UI::SplitElement {
  public:
    explicit CampaignSplitElement(Campaign& campaign);
    Campaign* campaign;
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override;  // the scenario window of the campaign
};

class ScenarioSplitElement : public UI::SplitElement {
  public:
    explicit ScenarioSplitElement(Scenario& scenario);
    Scenario* scenario;
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override;  // starts it
};

class CampaignGameButtonRun : public Classes::GameButtons::BaseGameButtonRun {
  public:
    CampaignGameButtonRun() : BaseGameButtonRun("campaign") {}
    void Run(Players::Player* player) override;
};

}  // namespace Scenarios
