/*
 * Declares the evaluator that passes each key and setting of a holder to its registered kind and
 * combines the answers.
 */
#pragma once
// The requirement kinds of the class registry (OLib) answering for a holder's pairs.
#include "library/ReqHolder.h"

namespace reqs {

class ReqRules : public IReqRules {
  public:
    // With final true, only unmet pairs whose kind calls them final fail the check; with false,
    // any unmet pair does.
    bool Check(const ReqHolder& h, Players::Player* player, MapElements::MapElementInfo* onMap,
               const Tools::KVector* pos, bool final) override;
    bool Check(const ReqHolder& h, Players::Player* player, bool final) override;
    // Gives the text of the first unmet pair, or no value when all are met.
    std::optional<std::string> Desc(const ReqHolder& h, Players::Player* player, MapElements::MapElementInfo* onMap,
                                    const Tools::KVector* pos) override;
    std::optional<std::string> Desc(const ReqHolder& h, Players::Player* player) override;
    void BuildPanel(const ReqHolder& h, UI::PanelBuilder& panel, const std::string& title,
                    Players::Player* player) override;
    void BuildPanel(const ReqHolder& h, UI::PanelBuilder& panel, const std::string& title,
                    MapElements::MapElementInfo* onMap, const Tools::KVector* pos) override;
};

}  // namespace reqs
