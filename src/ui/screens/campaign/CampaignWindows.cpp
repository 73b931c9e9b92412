/*
 * Leads from a campaign to a scenario to a started game through two split windows. Performing a
 * campaign entry goes back through the system library's campaigns to open the scenario window, and
 * performing a scenario entry starts that scenario. The entries hold plain pointers, so the
 * campaigns and scenarios must outlive the windows.
 */
#include "ui/screens/campaign/CampaignWindows.h"

#include "library/Errors.h"
#include "library/LSys.h"
#include "scenarios/Campaign.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/WindowBuilderSplit.h"

namespace Scenarios {

void CampaignWindows::ShowCampaigns(CampaignMgmt& campaigns) {
    auto& w = UI::WindowBuilderSplit::Create("Select your campaign", std::string("Play"));
    // Hidden campaigns get no entry; the others follow the order of the library's data.
    for (auto& [id, c] : campaigns.Data)
        if (!c->Hidden) w.Add(std::make_shared<CampaignSplitElement>(*c));
    w.Finish();
}

void CampaignWindows::ShowScenarios(Campaign& campaign) {
    auto& w = UI::WindowBuilderSplit::Create("Select your scenario", std::string("Play"));
    for (auto* s : campaign.Playable()) w.Add(std::make_shared<ScenarioSplitElement>(*s));
    w.Finish();
}

CampaignSplitElement::CampaignSplitElement(Campaign& c) : SplitElement(c.Name(), c.Sprite()), campaign(&c) {}

void CampaignSplitElement::ShowDetail(UI::PanelBuilder& panel) { campaign->ShowDetail(panel); }

void CampaignSplitElement::Perform() { Libraries::LSys::tem->campaigns->ShowScenarios(*campaign); }

ScenarioSplitElement::ScenarioSplitElement(Scenario& s) : SplitElement(s.Name(), s.Sprite()), scenario(&s) {}

void ScenarioSplitElement::ShowDetail(UI::PanelBuilder& panel) { scenario->ShowLexicon(panel); }

void ScenarioSplitElement::Perform() { scenario->Start(); }

void CampaignGameButtonRun::Run(Players::Player*) {
    // Both the library and its campaigns are checked here, before the first window opens;
    // CampaignSplitElement::Perform uses them without a test.
    auto* sys = Libraries::LSys::tem.get();
    if (!sys || !sys->campaigns) throw Tools::MissingMemberError("The system library is not read");
    sys->campaigns->ShowCampaigns();
}

}  // namespace Scenarios
