#pragma once
// Holds while update checks are on and the stored answer of the update server announces a newer version.
#include "engine/Seam.h"
#include "rules/reqs/BaseReq.h"

namespace reqs {

class ReqUpdate : public BaseReqOnlyPlayer {
  public:
    using BaseReqOnlyPlayer::Check;
    using BaseReqOnlyPlayer::Desc;
    using BaseReqOnlyPlayer::Final;
    bool Check(Players::Player*, const std::string&) override;
    bool Final(Players::Player*, const std::string&) override { return true; }
    std::string Desc(Players::Player*, const std::string&) override { return "Only show, if an update available"; }

    // Whether update checks are on and the stored answer announces a newer version: the update check
    // of the ui, installed by the composition root.
    static qe::Seam<bool()>& Announced();
};

}  // namespace reqs
