/*
 * Gives fixed answers that depend on neither player, map nor setting, so both kinds can be asked
 * at any time, with null pointers too.
 */
#pragma once
// The two special kinds: "dummy" is always met (and stands in for keys without a kind),
// "disabled" is never met and blocks for good.
#include "rules/reqs/BaseReq.h"

namespace reqs {

// Derives straight from the root class and therefore spells out both forms of each operation; the
// pairs must stay alike.
class ReqDummy : public BaseReq {
  public:
    bool Check(Players::Player*, const std::string&) override { return true; }
    bool Check(Players::Player*, MapElements::MapElementInfo*, const std::string&, const Tools::KVector*) override {
        return true;
    }
    bool Final(Players::Player*, const std::string&) override { return false; }
    bool Final(Players::Player*, MapElements::MapElementInfo*, const std::string&, const Tools::KVector*) override {
        return false;
    }
    std::string Desc(Players::Player*, const std::string& sett) override {
        return "Dummy element, because " + sett + " is missing";
    }
    std::string Desc(Players::Player*, MapElements::MapElementInfo*, const std::string& sett,
                     const Tools::KVector*) override {
        return "Dummy element, because " + sett + " is missing";
    }
};

// Needs only the player forms, since the inherited map forms forward to them; the using lines keep
// those visible beside the overrides.
class ReqDisabled : public BaseReqOnlyPlayer {
  public:
    using BaseReqOnlyPlayer::Check;
    using BaseReqOnlyPlayer::Desc;
    using BaseReqOnlyPlayer::Final;
    bool Check(Players::Player*, const std::string&) override { return false; }
    // True because Check can never turn true later.
    bool Final(Players::Player*, const std::string&) override { return true; }
    std::string Desc(Players::Player*, const std::string&) override { return "This element is disabled"; }
};

}  // namespace reqs
