// Every saved type reads back what it writes, from samples that set each saved field.
#include <gtest/gtest.h>

#include "library/ActionHolder.h"
#include "library/BuildingUnitRecords.h"
#include "library/OrderedMap.h"
#include "library/ReqHolder.h"
#include "support/SavedRoundTrip.h"
#include "world/BuildingUnitData.h"
#include "world/C.h"
#include "world/Info.h"
#include "world/LoadSave.h"
#include "world/MapElementSpells.h"
#include "world/Player.h"
#include "world/PlayerFog.h"
#include "world/PlayerResearch.h"
#include "world/Quest.h"
#include "world/Town.h"

using qmtest::ExpectFieldsRoundTrip;
using qmtest::ExpectJsonRoundTrip;

namespace {

reqs::ReqHolder SampleReqs() {
    reqs::ReqHolder r;
    r.Add("round", ">2");
    r.Add("res", "wood:3");
    return r;
}

Actions::ActionHolder SampleAction() {
    Actions::ActionHolder h;
    h.trigger = Actions::ActionEvent::NextRound;
    h.triggerWait = true;
    h.triggerCount = 3;
    h.cost = 2;
    h.id = "cameraMove";
    h.req = SampleReqs();
    h.data.Set("x", "4");
    h.data.Set("y", "7");
    return h;
}

}  // namespace

TEST(SavedFieldsTest, ActionHolder) {
    ExpectFieldsRoundTrip(SampleAction());
    Actions::ActionHolders list;
    list.Add(SampleAction());
    list.Add(Actions::ActionHolder{});
    ExpectJsonRoundTrip(list);
}

TEST(SavedFieldsTest, ReqHolderAndOrderedMap) {
    ExpectJsonRoundTrip(SampleReqs());
    Tools::OrderedMap<std::string, double> m;
    // Kept in the order the keys came, not sorted.
    m.Set("wood", 2.5);
    m.Set("axe", 1);
    ExpectJsonRoundTrip(m);
    EXPECT_EQ(nlohmann::json(m).dump(), R"([["wood",2.5],["axe",1.0]])");
    // Saves of the first format held a dictionary as an object.
    EXPECT_EQ(nlohmann::json::parse(R"({"axe": 1, "wood": 2.5})").get<decltype(m)>().Keys(),
              (std::vector<std::string>{"axe", "wood"}));
}

TEST(SavedFieldsTest, Quest) {
    Players::Quest q;
    q.id = "first";
    q.icon = "flag";
    q.desc = "Found a town.";
    q.name = "The first steps";
    q.reqs = SampleReqs();
    q.actions.Add(SampleAction());
    q.main = true;
    q.status = 1;
    ExpectFieldsRoundTrip(q);
}

TEST(SavedFieldsTest, MapElementSpells) {
    MapElements::MapElementSpells s;
    s.Learn("vision");
    s.Learn("addAP");
    s.count.Set("vision", 2);
    s.total = 5;
    ExpectFieldsRoundTrip(s);
}

TEST(SavedFieldsTest, Info) {
    Game::Info i("A stranger came by", "logo");
    i.desc = "He left a letter.";
    i.action = SampleAction();
    i.round = 4;
    i.read = true;
    ExpectFieldsRoundTrip(i);
    // A notification keeps of its action only what differs from a plain holder's.
    Game::Info moved("Look", "logo");
    moved.action = Actions::ActionHolder{};
    moved.action->id = "cameraMove";
    moved.action->data.Set("x", "4");
    EXPECT_EQ(nlohmann::json(moved)["action"], nlohmann::json::parse(R"({"id":"cameraMove","data":[["x","4"]]})"));
    EXPECT_EQ(nlohmann::json(moved).size(), 4u);
}

namespace {

MapElements::BuildingUnitData SampleElement() {
    MapElements::BuildingUnitData d;
    d.ap = 1;
    d.apMax = 4;
    d.hp = 3;
    d.hpMax = 9;
    d.atk = 2;
    d.def = 5;
    d.visibilityRange = 3;
    d.townId = 2;
    d.playerId = 1;
    d.pos = {4, 7, 1};
    d.type = "library";
    d.name = "Library";
    d.sprite = "!Building/library";
    d.data.Set("note", "a");
    d.construction = MapElements::Cost{};
    d.construction->Set("wood", 6);
    d.constructionOrg.Set("wood", 10);
    d.action.Add(SampleAction());
    d.waiting = MapElements::ActionWaiting{};
    d.waiting->ap = 2;
    d.waiting->actionId = "cameraMove";
    d.items.Set("hand", "tools");
    d.modi.Set("atk", "2");
    d.spells.Learn("vision");
    d.info.infos.push_back(Game::MakeInfo("Built", "logo"));
    d.buildTime = 3;
    d.overlayAdded = true;
    d.overlayRange = 2;
    return d;
}

}  // namespace

TEST(SavedFieldsTest, BuildingUnitData) {
    ExpectFieldsRoundTrip(SampleElement());
    MapElements::ActionWaiting w;
    w.ap = 2;
    w.apMax = 5;
    w.actionPos = 1;
    w.pos = {1, 2, 0};
    w.sett = "east";
    w.evt = Actions::ActionEvent::NextRound;
    w.endless = true;
    w.actionId = "move";
    ExpectFieldsRoundTrip(w);
}

// Against its type an element stores only what differs, and reads back whole; an upgrade under way
// keeps the old type's circle (it was lost at a load before, and the finished upgrade counted none).
TEST(SavedFieldsTest, AnElementAgainstItsTypeKeepsWhatDiffers) {
    Libraries::Buildings::BaseDataBuildingUnit type;
    type.ap = 6;
    type.hp = 8;
    type.atk = 1;
    type.visibilityRange = 2;
    type.Icon = "!Building/old";
    auto d = SampleElement();
    for (bool own : {true, false}) {
        SCOPED_TRACE(own);
        if (!own) {
            d.apMax = 6, d.hpMax = 8, d.atk = 1, d.def = 0, d.visibilityRange = 2, d.sprite = type.Icon;
            d.action = type.action;
        }
        auto j = MapElements::SaveAgainst(d, &type);
        for (const char* key : {"apMax", "hpMax", "sprite", "action", "atk"}) EXPECT_EQ(j.contains(key), own) << key;
        EXPECT_EQ(j["overlayRange"], 2);
        MapElements::BuildingUnitData back;
        MapElements::LoadAgainst(j, back, &type);
        EXPECT_EQ(nlohmann::json(back), nlohmann::json(d));
    }
    MapElements::BuildingUnitData fresh;
    fresh.type = "library";
    fresh.ap = fresh.apMax = 6;
    fresh.hp = fresh.hpMax = 8;
    fresh.atk = 1;
    fresh.visibilityRange = 2;
    fresh.sprite = type.Icon;
    EXPECT_EQ(MapElements::SaveAgainst(fresh, &type).size(), 5u) << MapElements::SaveAgainst(fresh, &type).dump();
}

TEST(SavedFieldsTest, PlayerResearchAndDevelopment) {
    Players::PlayerResearchMgmt r;
    r.finish.Set("fishing", true);
    r.finish.Set("mining", false);
    r.actual = std::vector<std::string>{"water", "earth"};
    r.cost = 4;
    r.info.infos.push_back(Game::MakeInfo("Eureka!", "logo"));
    ExpectFieldsRoundTrip(r);
    // Before the first research is begun there are no areas at all, not an empty list.
    Players::PlayerResearchMgmt none;
    EXPECT_TRUE(nlohmann::json(none)["actual"].is_null());
    EXPECT_FALSE(nlohmann::json(none).get<Players::PlayerResearchMgmt>().actual.has_value());

    Players::PlayerDevelopmentNation d;
    d.elements = {"light", "water"};
    d.points = 3;
    ExpectFieldsRoundTrip(d);
}

namespace {

Maps::MapOverlay SampleOverlay() {
    Maps::MapOverlay o;
    o.data.Set("boundary", {Maps::OverlayLevel(4, 3)});
    o.Set("boundary", {1, 2, 0}, 3);
    return o;
}

Players::FogGrid SampleFog() { return {3, 2, "101100"}; }

}  // namespace

// Overlays do not compare, so towns and players have no compact form.
TEST(SavedFieldsTest, Town) {
    Towns::Town t;
    t.name = "Ashford";
    t.coat = "lion";
    t.playerId = 1;
    t.id = 2;
    t.pos = {3, 4, 1};
    t.level = 3;
    t.usages = 2;
    t.res.Set(Game::C::Worker, 2);
    t.res.Set(Game::C::Inhabitant, 5);
    t.res.Set("wood", 12.5);
    Tools::OrderedMap<std::string, double> round;
    round.Set("wood", 2);
    t.resStatistic.res[0] = {round, round};
    t.modi.Set("produce", "110%");
    t.usageMess = "The inhabitants are hungry.";
    t.overlay = SampleOverlay();
    t.info.infos.push_back(Game::MakeInfo("Founded", "logo"));
    qmtest::ExpectFieldsRoundTrip<Towns::Town, false>(t);
    // The overlay keeps only its set cells.
    EXPECT_EQ(nlohmann::json(t)["overlay"].dump(), R"([["boundary",[{"h":3,"set":[[1,2,3]],"w":4}]]])");
    // A stock saved without workers and inhabitants starts them from nothing.
    nlohmann::json j = t;
    j["res"] = nlohmann::json::array();
    Towns::Town back;
    from_json(j, back);
    EXPECT_EQ(back.res.Keys(), (std::vector<std::string>{Game::C::Worker, Game::C::Inhabitant}));
}

namespace {

std::unique_ptr<Players::Player> SamplePlayer() {
    auto made = std::make_unique<Players::Player>();
    auto& p = *made;
    p.name = "Ada";
    p.coat = "lion";
    p.nation = "north";
    p.id = 1;
    p.points = 7;
    p.status = "win";
    Players::Quest q;
    q.id = "first";
    p.quests.quests.push_back(q);
    p.overlay = SampleOverlay();
    p.fog.visible.push_back(SampleFog());
    p.research.cost = 3;
    p.info.infos.push_back(Game::MakeInfo("Welcome", "logo"));
    p.Modi.Set("produce", "90%");
    p.elements.points = 2;
    p.type = "Human";
    p.features.Set("fog", "1");
    p.data.Set("note", "a");
    p.spells.spells.Set("vision", true);
    return made;
}

}  // namespace

TEST(SavedFieldsTest, Player) {
    auto made = SamplePlayer();
    auto& p = *made;
    qmtest::ExpectFieldsRoundTrip<Players::Player, false>(p);
    // Loaded, the parts point to their player again.
    nlohmann::json j = p;
    Players::Player back;
    from_json(j, back);
    EXPECT_EQ(back.quests.player, &back);
    EXPECT_EQ(back.info.player, &back);
    j["type"] = "Robot";
    EXPECT_THROW(from_json(j, back), Tools::FormatError);
}

TEST(SavedFieldsTest, PlayersAndTownsOfAGame) {
    Players::PlayerMgmt players;
    players.players.push_back(std::make_unique<Players::Player>());
    players.players[0]->id = 0;
    players.players[0]->type = "Nature";
    players.players.push_back(SamplePlayer());
    players.createPlayerCounter = 2;
    players.actPlayer = 1;
    qmtest::ExpectFieldsRoundTrip<Players::PlayerMgmt, false>(players);
    EXPECT_EQ(Players::SavedHead(players)["players"], nlohmann::json::array());
    // A player out of its place, or an acting player not in the game, is refused.
    nlohmann::json j = players;
    for (auto [key, value] : {std::pair{"actPlayer", 2}, {"createPlayerCounter", 2}}) {
        nlohmann::json bad = j;
        bad[key] = value;
        Players::PlayerMgmt back;
        if (std::string(key) == "actPlayer")
            EXPECT_THROW(from_json(bad, back), Tools::FormatError);
        else
            EXPECT_NO_THROW(from_json(bad, back));
    }
    std::swap(j["players"][0], j["players"][1]);
    Players::PlayerMgmt back;
    EXPECT_THROW(from_json(j, back), Tools::FormatError);

    Towns::TownMgmt towns;
    towns.towns.push_back(std::make_unique<Towns::Town>());
    towns.towns[0]->id = 0;
    towns.towns[0]->name = "Ashford";
    // Every town is made with its workers and inhabitants.
    towns.towns[0]->res.Set(Game::C::Worker, 0);
    towns.towns[0]->res.Set(Game::C::Inhabitant, 0);
    towns.createTownCounter = 1;
    qmtest::ExpectFieldsRoundTrip<Towns::TownMgmt, false>(towns);
    EXPECT_EQ(Towns::SavedHead(towns)["towns"], nlohmann::json::array());
}

TEST(SavedFieldsTest, PlayerFog) {
    Players::PlayerFog f;
    f.visible = {SampleFog(), Players::FogGrid{1, 1, "1"}};
    f.noFog = true;
    ExpectFieldsRoundTrip(f);
    // A grid's cells are read for its size, so its fields do not read apart.
    qmtest::ExpectFieldsRoundTrip<Players::FogGrid, false, false>(SampleFog());
    // Before format 5 the cells were a text; a grid of another size is refused either way.
    auto old = nlohmann::json::parse(R"({"w": 3, "h": 2, "cells": "101100"})");
    EXPECT_EQ(old.get<Players::FogGrid>(), SampleFog());
    old["w"] = 2;
    EXPECT_THROW(old.get<Players::FogGrid>(), Tools::FormatError);
    nlohmann::json packed = SampleFog();
    packed["h"] = 3;
    EXPECT_THROW(packed.get<Players::FogGrid>(), Tools::FormatError);
}

TEST(SavedFieldsTest, LoadSaveInfo) {
    ExpectFieldsRoundTrip(LoadSave::LoadSaveInfo{"5", "7", "2026-12-27 11:00:00", "fixed", "3"});
}

// A value the reader can not take is told in words, with the keys down to it; a sound one still reads.
TEST(SavedFieldsTest, AValueOfTheWrongKindNamesItsPlace) {
    Players::Quest q;
    q.id = "first";
    q.actions.Add(SampleAction());
    const nlohmann::json sound = q;
    struct Case {
        const char* pointer;
        nlohmann::json value;  // null with remove: the key is taken out
        bool remove;
        std::string told;
    };
    for (const Case& c : std::vector<Case>{
             {"/name", 5, false, "name: a number where a text belongs"},
             {"/main", "yes", false, "main: a text where a flag belongs"},
             {"/actions", 1, false, "actions: a number where a list belongs"},
             {"/actions/0/id", true, false, "actions.id: a flag where a text belongs"},
             {"/icon", nullptr, true, "icon: missing"},
         }) {
        SCOPED_TRACE(c.pointer);
        nlohmann::json j = sound;
        nlohmann::json::json_pointer at(c.pointer);
        if (c.remove)
            j.erase(at.back());
        else
            j[at] = c.value;
        Players::Quest back;
        try {
            back = j.get<Players::Quest>();
            ADD_FAILURE() << "read";
        } catch (const Tools::Saved::ReadError& e) {
            EXPECT_EQ(std::string(e.what()), c.told);
        }
    }
    EXPECT_EQ(sound.get<Players::Quest>(), q);
}
