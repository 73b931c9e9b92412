// The requirement kinds in registration order. Each kind adds its line here, in this order:
// ap, building, daytime, disabled, dummy, element, elementCount, empty, gameOption, option, featureP,
// field, fightElement, fightMovementType, fightNationEthos, fightUnitType, fogField, hp, game, windowOpen,
// gameActiveElement, mapLevel, maxUnitPlayer, nation, notEmpty, platform, questCount, questFinish, res,
// research, round, saveFileCount, season, terrain, terrainCategory, terrainNear, terrainRes, townCount,
// townLevel, townNear, unit, unitCount, unitDest, unitOwn, update, upgrade, upgradeField, frontier, stat,
// spellCount, buildingCategory.
// Keys without a line fall back to "dummy" at lookup.
#include "rules/reqs/OLib.h"
#include "rules/reqs/ReqCounts.h"
#include "rules/reqs/ReqDummy.h"
#include "rules/reqs/ReqUpdate.h"

void OLib::RegisterKinds() {
    AddReq("disabled", std::make_unique<reqs::ReqDisabled>());
    AddReq("dummy", std::make_unique<reqs::ReqDummy>());
    AddReq("res", std::make_unique<reqs::ReqRes>());
    AddReq("round", std::make_unique<reqs::ReqRoundCount>());
    AddReq("townCount", std::make_unique<reqs::ReqTownCount>());
    AddReq("unitCount", std::make_unique<reqs::ReqUnitCount>());
    AddReq("update", std::make_unique<reqs::ReqUpdate>());
}
