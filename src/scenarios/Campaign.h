#pragma once
// Campaigns and scenarios of the system library. A campaign groups the scenarios whose category names
// it; a scenario names its map, and its id is the key of the script that sets the game up.
#include <string>
#include <vector>

#include "engine/Seam.h"
#include "library/BaseData.h"
#include "library/BaseMgmt.h"

namespace UI {
class PanelBuilder;
}

namespace Scenarios {

class Scenario : public Libraries::BaseData {
  public:
    std::string map;  // id of the map record

    // Writes a new start configuration for this scenario and enters the game scene.
    void Start() const;

    QM_SAVED_FIELDS(BaseData, map)
};

class Campaign : public Libraries::BaseData {
  public:
    bool progress = false;

    // The visible scenarios whose category contains this campaign's id, in reading order.
    std::vector<Scenario*> Scenarios() const;
    // Those of Scenarios() whose requirements hold without a player: the ones offered.
    std::vector<Scenario*> Playable() const;
    void ShowDetail(UI::PanelBuilder& panel);

    QM_SAVED_FIELDS(BaseData, progress)
};

class CampaignMgmt;

// The campaign and scenario windows; the window code installs them at start-up.
class ICampaignWindows {
  public:
    virtual ~ICampaignWindows() = default;
    virtual void ShowCampaigns(CampaignMgmt& campaigns) = 0;
    virtual void ShowScenarios(Campaign& campaign) = 0;
};

class CampaignMgmt : public Libraries::BaseMgmt<Campaign> {
  public:
    CampaignMgmt() : BaseMgmt<Campaign>("campaign") {}
    // Installed by the composition root.
    static qe::Seam<ICampaignWindows>& WindowsSeam();
    void ShowCampaigns();
    void ShowScenarios(Campaign& campaign);

  protected:
    void ParseElement(Campaign& ele, const std::string& header, const std::string& data) override;
};

// The map record of a scenario of the system library: what the game start asks
// (Game::GameMgmt::ScenarioMap, installed by qm::Compose).
std::string ScenarioMap(const std::string& scenarioId);

class ScenarioMgmt : public Libraries::BaseMgmt<Scenario> {
  public:
    ScenarioMgmt();

  protected:
    void ParseElement(Scenario& ele, const std::string& header, const std::string& data) override;
};

}  // namespace Scenarios
