/*
 * Turns a chosen scenario into a running game and works out which scenarios a campaign offers.
 * Starting one writes its type, id and name into the shared start configuration and then hands
 * over to the game start. Scenario lists are looked up in the system library on each call, so
 * nothing is cached here. The windows are reached through a seam instead of direct calls.
 */
#include "scenarios/Campaign.h"

#include <stdexcept>

#include "library/Errors.h"
#include "library/LSys.h"
#include "library/PanelBuilder.h"
#include "world/GameMgmt.h"

namespace Scenarios {

void Scenario::Start() const {
    // A fresh configuration: nothing of an earlier endless set-up may leak into the scenario.
    Game::StartConfig cfg;
    cfg.Set("type", "scenario");
    cfg.Set("scenario", id);
    cfg.Set("name", Name() + " scenario");
    // Stored before Init runs, so the game start finds this scenario's entries and not those of
    // the game before.
    Game::GameMgmt::startConfig = std::move(cfg);
    Game::GameMgmt::Init();
}

std::vector<Scenario*> Campaign::Scenarios() const {
    auto* sys = Libraries::LSys::tem.get();
    // Without a loaded system library the campaign is simply empty, whereas ScenarioMap raises in
    // the same case.
    if (!sys || !sys->scenarios) return {};
    return sys->scenarios->GetAllByCategory(id);
}

std::vector<Scenario*> Campaign::Playable() const {
    std::vector<Scenario*> out;
    for (auto* s : Scenarios())
        if (reqs::Check(s->req, nullptr, false)) out.push_back(s);
    return out;
}

void Campaign::ShowDetail(UI::PanelBuilder& panel) {
    ShowLexicon(panel);
    panel.AddHeaderLabel("Scenarios");
    for (auto* s : Playable()) {
        // The click handler keeps this plain pointer after the loop has ended, so the scenario
        // record must outlive the panel.
        Scenario* scen = s;
        panel.AddImageTextButton(
            s->Name(), s->Sprite(), [scen] { scen->Start(); }, "click");
    }
}

qe::Seam<ICampaignWindows>& CampaignMgmt::WindowsSeam() {
    static qe::Seam<ICampaignWindows> seam("Scenarios::CampaignMgmt::Windows");
    return seam;
}

void CampaignMgmt::ShowCampaigns() { WindowsSeam().Get().ShowCampaigns(*this); }

void CampaignMgmt::ShowScenarios(Campaign& campaign) { WindowsSeam().Get().ShowScenarios(campaign); }

void CampaignMgmt::ParseElement(Campaign& ele, const std::string& header, const std::string& data) {
    if (header == "progress")
        ele.progress = Bool(data);
    else
        BaseMgmt<Campaign>::ParseElement(ele, header, data);
}

std::string ScenarioMap(const std::string& scenarioId) {
    auto* sys = Libraries::LSys::tem.get();
    // A missing library, a missing scenario table and an unknown id end in the same error; the
    // order of the tests keeps the later ones from reading through a null pointer.
    if (!sys || !sys->scenarios || !sys->scenarios->ContainsKey(scenarioId))
        throw Tools::MissingMemberError("Can not find " + scenarioId + " in scenario");
    auto& map = (*sys->scenarios)[scenarioId].map;
    if (map.empty()) throw Tools::MissingMemberError("The scenario " + scenarioId + " names no map");
    return map;
}

ScenarioMgmt::ScenarioMgmt() : BaseMgmt<Scenario>("scenario") {}

void ScenarioMgmt::ParseElement(Scenario& ele, const std::string& header, const std::string& data) {
    if (header == "map")
        ele.map = data;
    else
        BaseMgmt<Scenario>::ParseElement(ele, header, data);
}

}  // namespace Scenarios
