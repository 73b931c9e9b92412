#include "rules/reqs/ReqUpdate.h"

#include <stdexcept>

namespace reqs {

bool (*ReqUpdate::announced)() = nullptr;

bool ReqUpdate::Check(Players::Player*, const std::string&) {
    if (!announced) throw std::logic_error("No update check installed: the start-up did not compose the game");
    return announced();
}

}  // namespace reqs
