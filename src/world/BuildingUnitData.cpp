#include "world/BuildingUnitData.h"

#include <algorithm>

#include <cmath>
#include <string_view>
#include <unordered_map>

#include "library/BuildingUnitRecords.h"
#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "world/C.h"
#include "world/GameMgmt.h"
#include "world/GameView.h"
#include "world/JsonHelpers.h"
#include "world/Lib.h"
#include "world/MapElementInfo.h"
#include "world/S.h"

namespace MapElements {

namespace {

// n / d rounded to the nearest whole number, halves to even; d > 0.
int64_t HalfEven(int64_t n, int64_t d) {
    int64_t q = n / d, r = n % d;
    if (r < 0) {
        --q;
        r += d;
    }
    if (2 * r > d || (2 * r == d && (q & 1))) ++q;
    return q;
}

}  // namespace

ActionWaiting::ActionWaiting(const Actions::ActionHolder& holder, const Actions::ActionHolders& list,
                             const Tools::KVector& target)
    : apMax(holder.cost), actionPos(list.IndexOf(&holder)), pos(target), actionId(holder.id) {}

Actions::ActionHolder* ActionWaiting::Holder(Actions::ActionHolders& list) const {
    if (actionPos >= 0 && actionPos < static_cast<int>(list.actions.size())) {
        auto& h = list.actions[static_cast<size_t>(actionPos)];
        if (actionId.empty() || h.id == actionId) return &h;
    }
    if (!actionId.empty()) return list.Get(actionId);
    return nullptr;
}

CalculatedData CalculatedData::Calc(const Libraries::Buildings::BaseDataBuildingUnit& type, const Cost& cost) {
    float hp = static_cast<float>(type.hp), ap = static_cast<float>(type.ap);
    int64_t weighted = 0, total = 0;  // weighted in hundredths of a percent point
    auto& lib = Game::Lib::Res();
    for (auto& [rid, amount] : cost) {
        auto& r = lib[rid];
        hp += r.hp * static_cast<float>(amount);
        ap += r.ap * static_cast<float>(amount);
        if (auto* bt = r.modi.Find(Game::C::BuildRes)) {
            weighted += Tools::ConvertHelper::Proc(*bt).value * amount;
            total += amount;
        }
    }
    CalculatedData c;
    c.buildTime = total <= 0 ? type.buildTime : static_cast<int>(HalfEven(weighted * type.buildTime, 100 * total));
    c.hp = static_cast<int>(std::nearbyint(hp));
    c.ap = static_cast<int>(std::nearbyint(ap));
    return c;
}

void BuildingUnitData::BaseInit(MapElementInfo& element, const Libraries::Buildings::BaseDataBuildingUnit& t,
                                const CalculatedData& calc) {
    action = t.action;  // every element counts and keeps its holders on its own
    sprite = t.Icon;
    name = t.Name();
    hp = hpMax = calc.hp;
    ap = apMax = calc.ap;
    atk = t.atk;
    def = t.def;
    visibilityRange = t.visibilityRange;
    data.clear();
    items.clear();
    modi.clear();
    spells = MapElementSpells{};
    info = Game::MapElementInfoInfoMgmt{};
    info.mapElementInfo = &element;
}

void BuildingUnitData::BuildingInit(MapElementInfo& element, const std::string& typeId, int tid,
                                    const CalculatedData& calc) {
    type = typeId;
    BaseInit(element, Game::Lib::Buildings()[typeId], calc);
    townId = tid;
    BuildingUpdate();
}

void BuildingUnitData::UnitInit(MapElementInfo& element, const std::string& typeId, int tid, int pid,
                                const CalculatedData& calc) {
    type = typeId;
    BaseInit(element, Game::Lib::Units()[typeId], calc);
    townId = tid;
    playerId = pid;
}

void BuildingUnitData::BuildingUpdate() { playerId = Game::S::Town(townId).playerId; }

void BuildingUnitData::UnitUpdate() {
    auto* t = Game::S::Towns().NearestTown(Game::S::Player(playerId), pos, false);
    townId = t ? t->id : -1;
}

void Construction::Init(BuildingUnitData& data, const Cost& cost, int buildTime) {
    data.constructionOrg = cost;
    data.construction = cost;
    data.construction->Set(Game::C::BuildRes, buildTime + 1);
    data.buildTime = buildTime;
}

bool Construction::NextRound(MapElementInfo& info) {
    auto& data = *info.data;
    if (!data.construction) return false;
    auto* town = info.Town();
    Cost snapshot = *data.construction;
    for (auto& [rid, c] : snapshot) {
        if (rid == Game::C::BuildRes) continue;
        // Without a town there is no store to pay from: it counts as empty, so the owner is told what is
        // missing instead of the element waiting in silence.
        int s = town ? town->GetRes(rid) : 0;
        std::string resName = Game::Lib::Res()[rid].Name();
        if (s >= c) {
            if (town) town->AddRes(rid, -c, Towns::ResType::Construction);
            data.construction->Erase(rid);
        } else if (s <= 0) {
            info.SetLastInfo(
                Game::Fmt("Need {0} more {1} for construction of {2}.", {std::to_string(c), resName, data.name}));
        } else {
            data.construction->Set(rid, c - s);
            town->AddRes(rid, -s, Towns::ResType::Construction);
            info.SetLastInfo(
                Game::Fmt("Need {0} more {1} for construction of {2}.", {std::to_string(c - s), resName, data.name}));
        }
    }
    int& left = (*data.construction)[Game::C::BuildRes];
    if (left > 0) {
        --left;
        ShowProgress(info);
    }
    if (data.construction->size() == 1 && left == 0) {
        data.construction.reset();
        data.buildTime = 0;
        info.FinishConstruct();
        return false;
    }
    return true;
}

void Construction::ShowProgress(MapElementInfo& info) {
    auto& data = *info.data;
    if (!data.construction) return;
    const int* left = data.construction->Find(Game::C::BuildRes);
    // Before its first construction round (an upgrade) the picture is not tinted yet.
    if (left && *left > data.buildTime) return;
    float p = GetConstructionProcent(data);
    Game::GameView::Get().ElementTint(info, p, 1, p, 0.5f * p + 0.5f);
}

float Construction::GetConstructionProcent(const BuildingUnitData& data) {
    if (!data.construction) return 1;
    const int* left = data.construction->Find(Game::C::BuildRes);
    int remaining = left ? *left : 0;
    // A build time of 0 has nothing to count: done once its one round ran.
    if (data.buildTime <= 0) return remaining <= 0 ? 1.0f : 0.0f;
    // Before the first construction round (right after an upgrade) the count is one above the build
    // time; that reads as 0%, not as a negative figure.
    return std::max(0.0f, static_cast<float>(data.buildTime - remaining) / static_cast<float>(data.buildTime));
}

void to_json(nlohmann::json& j, const ActionWaiting& w) { Tools::Saved::Write(j, w); }
void from_json(const nlohmann::json& j, ActionWaiting& w) { Tools::Saved::Read(j, w); }
void to_json(nlohmann::json& j, const BuildingUnitData& d) { Tools::Saved::Write(j, d); }
void from_json(const nlohmann::json& j, BuildingUnitData& d) { Tools::Saved::Read(j, d); }

namespace {

// What an element of the type holds before it stores anything of its own.
BuildingUnitData Fresh(const Libraries::Buildings::BaseDataBuildingUnit& t) {
    BuildingUnitData d;
    d.ap = d.apMax = t.ap;
    d.hp = d.hpMax = t.hp;
    d.atk = t.atk;
    d.def = t.def;
    d.visibilityRange = t.visibilityRange;
    d.sprite = t.Icon;
    d.action = t.action;
    return d;
}

}  // namespace

nlohmann::json SaveAgainst(const BuildingUnitData& d, const Libraries::Buildings::BaseDataBuildingUnit* t) {
    if (!t) return d;
    nlohmann::json j;
    Tools::Saved::WriteAgainst(j, d, Fresh(*t));
    return j;
}

void LoadAgainst(const nlohmann::json& j, BuildingUnitData& d, const Libraries::Buildings::BaseDataBuildingUnit* t) {
    // A record of the first format holds every field, and reads the same way.
    if (!t) {
        from_json(j, d);
        return;
    }
    Tools::Saved::ReadAgainst(j, d, Fresh(*t));
}

}  // namespace MapElements
