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
            info.SetLastInfo(Game::Fmt("Need {0} more {1} for construction of {2}.", {std::to_string(c), resName, data.name}));
        } else {
            data.construction->Set(rid, c - s);
            town->AddRes(rid, -s, Towns::ResType::Construction);
            info.SetLastInfo(Game::Fmt("Need {0} more {1} for construction of {2}.", {std::to_string(c - s), resName, data.name}));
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

void to_json(nlohmann::json& j, const ActionWaiting& w) {
    j = {{"ap", w.ap},     {"apMax", w.apMax}, {"actionPos", w.actionPos}, {"pos", Game::PosJson(w.pos)},
         {"sett", w.sett}, {"evt", static_cast<int>(w.evt)}, {"endless", w.endless}, {"actionId", w.actionId}};
}

void from_json(const nlohmann::json& j, ActionWaiting& w) {
    j.at("ap").get_to(w.ap);
    j.at("apMax").get_to(w.apMax);
    j.at("actionPos").get_to(w.actionPos);
    w.pos = Game::PosFrom(j.at("pos"));
    j.at("sett").get_to(w.sett);
    w.evt = static_cast<Actions::ActionEvent>(j.at("evt").get<int>());
    j.at("endless").get_to(w.endless);
    j.at("actionId").get_to(w.actionId);
}

void to_json(nlohmann::json& j, const BuildingUnitData& d) {
    j = {{"ap", d.ap},
         {"apMax", d.apMax},
         {"hp", d.hp},
         {"hpMax", d.hpMax},
         {"atk", d.atk},
         {"def", d.def},
         {"visibilityRange", d.visibilityRange},
         {"townId", d.townId},
         {"playerId", d.playerId},
         {"pos", Game::PosJson(d.pos)},
         {"type", d.type},
         {"name", d.name},
         {"sprite", d.sprite},
         {"data", d.data},
         {"constructionOrg", d.constructionOrg},
         {"action", d.action},
         {"items", d.items},
         {"modi", d.modi},
         {"spells", d.spells},
         {"info", static_cast<const Game::BaseInfoMgmt&>(d.info)},
         {"buildTime", d.buildTime},
         {"overlayAdded", d.overlayAdded},
         {"overlayRange", d.overlayRange}};
    j["construction"] = d.construction ? nlohmann::json(*d.construction) : nlohmann::json(nullptr);
    j["waiting"] = d.waiting ? nlohmann::json(*d.waiting) : nlohmann::json(nullptr);
}

void from_json(const nlohmann::json& j, BuildingUnitData& d) {
    j.at("ap").get_to(d.ap);
    j.at("apMax").get_to(d.apMax);
    j.at("hp").get_to(d.hp);
    j.at("hpMax").get_to(d.hpMax);
    j.at("atk").get_to(d.atk);
    j.at("def").get_to(d.def);
    j.at("visibilityRange").get_to(d.visibilityRange);
    j.at("townId").get_to(d.townId);
    j.at("playerId").get_to(d.playerId);
    d.pos = Game::PosFrom(j.at("pos"));
    j.at("type").get_to(d.type);
    j.at("name").get_to(d.name);
    j.at("sprite").get_to(d.sprite);
    j.at("data").get_to(d.data);
    j.at("constructionOrg").get_to(d.constructionOrg);
    j.at("action").get_to(d.action);
    j.at("items").get_to(d.items);
    j.at("modi").get_to(d.modi);
    j.at("spells").get_to(d.spells);
    from_json(j.at("info"), static_cast<Game::BaseInfoMgmt&>(d.info));
    j.at("buildTime").get_to(d.buildTime);
    j.at("overlayAdded").get_to(d.overlayAdded);
    d.overlayRange = j.value("overlayRange", -1);
    auto& c = j.at("construction");
    if (c.is_null()) d.construction.reset();
    else d.construction = c.get<Cost>();
    auto& w = j.at("waiting");
    if (w.is_null()) d.waiting.reset();
    else d.waiting = w.get<ActionWaiting>();
}

nlohmann::json SaveAgainst(const BuildingUnitData& d, const Libraries::Buildings::BaseDataBuildingUnit* t) {
    if (!t) return d;
    nlohmann::json j = {{"type", d.type}, {"name", d.name}, {"townId", d.townId}, {"playerId", d.playerId},
                        {"pos", Game::PosJson(d.pos)}};
    if (d.ap != t->ap) j["ap"] = d.ap;
    if (d.apMax != t->ap) j["apMax"] = d.apMax;
    if (d.hp != t->hp) j["hp"] = d.hp;
    if (d.hpMax != t->hp) j["hpMax"] = d.hpMax;
    if (d.atk != t->atk) j["atk"] = d.atk;
    if (d.def != t->def) j["def"] = d.def;
    if (d.visibilityRange != t->visibilityRange) j["visibilityRange"] = d.visibilityRange;
    if (d.sprite != t->Icon) j["sprite"] = d.sprite;
    if (!(d.action == t->action)) j["action"] = d.action;
    if (!d.data.empty()) j["data"] = d.data;
    if (!d.constructionOrg.empty()) j["constructionOrg"] = d.constructionOrg;
    if (!d.items.empty()) j["items"] = d.items;
    if (!d.modi.empty()) j["modi"] = d.modi;
    if (!(d.spells == MapElementSpells{})) j["spells"] = d.spells;
    if (!d.info.infos.empty()) j["info"] = static_cast<const Game::BaseInfoMgmt&>(d.info);
    if (d.buildTime != 0) j["buildTime"] = d.buildTime;
    if (d.overlayAdded) j["overlayAdded"] = true;
    if (d.construction) j["construction"] = *d.construction;
    if (d.waiting) j["waiting"] = *d.waiting;
    return j;
}

void LoadAgainst(const nlohmann::json& j, BuildingUnitData& d, const Libraries::Buildings::BaseDataBuildingUnit* t) {
    // A record of the first format holds every field, and reads the same way.
    if (!t) {
        from_json(j, d);
        return;
    }
    j.at("type").get_to(d.type);
    j.at("name").get_to(d.name);
    j.at("townId").get_to(d.townId);
    j.at("playerId").get_to(d.playerId);
    d.pos = Game::PosFrom(j.at("pos"));
    // What the element does not store is its type's, or empty.
    d.ap = d.apMax = t->ap;
    d.hp = d.hpMax = t->hp;
    d.atk = t->atk;
    d.def = t->def;
    d.visibilityRange = t->visibilityRange;
    d.sprite = t->Icon;
    d.data = {};
    d.constructionOrg = Cost{};
    d.items = {};
    d.modi = {};
    d.spells = MapElementSpells{};
    d.buildTime = 0;
    d.overlayAdded = false;
    d.construction.reset();
    d.waiting.reset();
    // One walk over what the element stores instead of a search per field: a large game has
    // thousands of elements.
    enum class Field { Ap, ApMax, Hp, HpMax, Atk, Def, Range, Sprite, Action, Data, Org, Items, Modi, Spells, Info, BuildTime, Overlay, Construction, Waiting };
    static const std::unordered_map<std::string_view, Field> fields = {
        {"ap", Field::Ap}, {"apMax", Field::ApMax}, {"hp", Field::Hp}, {"hpMax", Field::HpMax}, {"atk", Field::Atk},
        {"def", Field::Def}, {"visibilityRange", Field::Range}, {"sprite", Field::Sprite}, {"action", Field::Action},
        {"data", Field::Data}, {"constructionOrg", Field::Org}, {"items", Field::Items}, {"modi", Field::Modi},
        {"spells", Field::Spells}, {"info", Field::Info}, {"buildTime", Field::BuildTime}, {"overlayAdded", Field::Overlay},
        {"construction", Field::Construction}, {"waiting", Field::Waiting}};
    bool ownActions = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto field = fields.find(it.key());
        if (field == fields.end()) continue;
        const nlohmann::json& v = it.value();
        switch (field->second) {
            case Field::Ap: v.get_to(d.ap); break;
            case Field::ApMax: v.get_to(d.apMax); break;
            case Field::Hp: v.get_to(d.hp); break;
            case Field::HpMax: v.get_to(d.hpMax); break;
            case Field::Atk: v.get_to(d.atk); break;
            case Field::Def: v.get_to(d.def); break;
            case Field::Range: v.get_to(d.visibilityRange); break;
            case Field::Sprite: v.get_to(d.sprite); break;
            case Field::Action:
                v.get_to(d.action);
                ownActions = true;
                break;
            case Field::Data: v.get_to(d.data); break;
            case Field::Org: v.get_to(d.constructionOrg); break;
            case Field::Items: v.get_to(d.items); break;
            case Field::Modi: v.get_to(d.modi); break;
            case Field::Spells: v.get_to(d.spells); break;
            case Field::Info: from_json(v, static_cast<Game::BaseInfoMgmt&>(d.info)); break;
            case Field::BuildTime: v.get_to(d.buildTime); break;
            case Field::Overlay: v.get_to(d.overlayAdded); break;
            case Field::Construction:
                if (!v.is_null()) d.construction = v.get<Cost>();
                break;
            case Field::Waiting:
                if (!v.is_null()) d.waiting = v.get<ActionWaiting>();
                break;
        }
    }
    if (!ownActions) d.action = t->action;
}

}  // namespace MapElements
