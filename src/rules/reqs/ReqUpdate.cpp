/*
 * Forwards the check to a seam that other code installs, ignoring player and setting.
 */
#include "rules/reqs/ReqUpdate.h"

namespace reqs {

qe::Seam<bool()>& ReqUpdate::Announced() {
    static qe::Seam<bool()> seam("reqs::ReqUpdate::Announced");
    return seam;
}

bool ReqUpdate::Check(Players::Player*, const std::string&) { return Announced()(); }

}  // namespace reqs
