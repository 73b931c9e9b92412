// Whole games on the headless backend: ten rounds of an endless game, a save, and a load into a fresh
// process state; and saves whose files are damaged one by one.
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/Paths.h"
#include "engine/SaveFiles.h"
#include "world/BuildingMgmt.h"
#include "world/LoadSave.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"
#include "world/WorldFixture.h"

using namespace worldtest;
using Game::S;

namespace {

// The saved game with every notification written out in place of its index into the shared table.
nlohmann::json Expanded(const nlohmann::json& game) {
    // A repeated notification is written as the entry it is like, with its own round and read mark.
    nlohmann::json pool = game.at("infos");
    for (auto& e : pool)
        if (e.is_array()) {
            nlohmann::json full = pool.at(e[0].get<size_t>());
            full["round"] = e[1];
            if (e.size() == 3)
                full["read"] = true;
            else
                full.erase("read");
            e = full;
        }
    std::function<nlohmann::json(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                                        const std::string& key) {
        if (key == "info" && j.is_array()) {
            nlohmann::json out = nlohmann::json::array();
            for (auto& i : j) out.push_back(i.is_number_integer() ? pool.at(i.get<size_t>()) : i);
            return out;
        }
        if (j.is_object()) {
            nlohmann::json out = nlohmann::json::object();
            for (auto it = j.begin(); it != j.end(); ++it)
                if (it.key() != "infos") out[it.key()] = walk(it.value(), it.key());
            return out;
        }
        if (j.is_array()) {
            nlohmann::json out = nlohmann::json::array();
            for (auto& e : j) out.push_back(walk(e, ""));
            return out;
        }
        return j;
    };
    return walk(game, "");
}

class EndlessGameFlow : public WorldTest {
  protected:
    // Founds a town next to the first human's light unit, with wood for a house under construction.
    void FoundTownAndBuild() {
        auto* unit = S::Unit().GetByPlayer(1).at(0);
        Tools::KVector at = unit->Pos();
        int tid = S::Towns().Create("Adaburg", 1, at, true);
        auto& town = S::Town(tid);
        town.AddRes("wood", 10, Towns::ResType::Gift);
        for (auto d : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}}) {
            Tools::KVector f = at.Diff(d.first, d.second, 0);
            if (f.Valid() && S::Building().Free(f)) {
                housePos = f;
                break;
            }
        }
        auto& house = S::Building().Create(tid, "house", housePos);
        EXPECT_TRUE(house.IsUnderConstruction());
    }

    // A step the light unit can take now, or none.
    bool Walk() {
        auto* unit = S::Unit().GetByPlayer(1).at(0);
        for (auto d : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
            if (!unit->Passable(unit->Pos().Diff(d.first, d.second, 0))) return unit->MoveBy(d.first, d.second);
        }
        return false;
    }

    Tools::KVector housePos;
};

}  // namespace

TEST_F(EndlessGameFlow, TenRoundsThenSaveAndLoadIntoAFreshProcessGiveTheSameGame) {
    Start();
    FoundTownAndBuild();
    auto* unit = S::Unit().GetByPlayer(1).at(0);
    Tools::KVector before = unit->Pos();
    int apBefore = unit->data->ap;
    ASSERT_TRUE(Walk());
    EXPECT_NE(unit->Pos(), before);
    EXPECT_LT(unit->data->ap, apBefore);
    EXPECT_TRUE(P(1).fog.Visible(unit->Pos()));

    std::vector<int> acting;
    for (int r = 0; r < 10; ++r) {
        EndTurn();
        acting.push_back(S::ActPlayerID());
        EndTurn();
        acting.push_back(S::ActPlayerID());
        if (S::ActPlayerID() == 1) Walk();
    }
    EXPECT_EQ(S::Round().Round(), 10);
    EXPECT_EQ(game->data->round, 10);
    // Turns alternate between the two humans; the nature player never acts.
    for (size_t i = 0; i < acting.size(); ++i) EXPECT_EQ(acting[i], i % 2 == 0 ? 2 : 1);
    // The house was paid at once and finished after its build time of two rounds.
    auto* house = S::Building(housePos);
    ASSERT_NE(house, nullptr);
    EXPECT_FALSE(house->IsUnderConstruction());
    // 10 given, 4 for the house, 15 from the town hall once it stood.
    EXPECT_EQ(S::Town(1).GetRes("wood"), 21);
    EXPECT_GT(S::Town(1).GetRes("inhabitant"), 0);
    EXPECT_EQ(S::Round().GetRoundString(), "summer day, year 2");
    // The second human got its light unit at its first turn.
    EXPECT_EQ(S::Unit().GetByPlayer(2).size(), 1u);

    auto info = LoadSave::LoadSaveMgmt::UpdateSave("0", "ten rounds");
    EXPECT_EQ(info.file, "0");
    nlohmann::json game0 = Game::SaveGameData(*game->data);
    nlohmann::json lib0 = Libraries::L::b->Save();
    int acting0 = S::ActPlayerID();
    size_t units0 = S::Unit().Count(), buildings0 = S::Building().Count();

    // A fresh process state: no game, no libraries, no class registry.
    game.reset();
    Libraries::L::b.reset();
    Libraries::LSys::tem.reset();
    Libraries::LClass::s.reset();

    // The slot read back gives exactly the state that was saved, shared notifications included.
    auto slot = LoadSave::LoadSaveMgmt::ReadSlot("0");
    EXPECT_EQ(Game::SaveGameData(*Game::LoadGameData(slot.game, slot.library.get())), game0);
    EXPECT_EQ(Libraries::L::FromSave(slot.lib)->Save(), lib0);
    EXPECT_EQ(slot.info.name, "ten rounds");

    // And the load sequence resumes the turn of the player who was acting.
    ASSERT_TRUE(LoadSave::LoadSaveMgmt::LoadSave("0"));
    EXPECT_EQ(*Game::GameMgmt::startConfig->Find("type"), "load");
    EXPECT_EQ(*Game::GameMgmt::startConfig->Find("name"), "save game 0");
    Libraries::LSys::tem.reset();
    testlib::Run(Libraries::LSys::Init(nullptr));
    Restart();
    EXPECT_EQ(S::ActPlayerID(), acting0);
    EXPECT_EQ(S::Round().Round(), 10);
    EXPECT_EQ(S::Unit().Count(), units0);
    EXPECT_EQ(S::Building().Count(), buildings0);
    EXPECT_EQ(Libraries::L::b->Save(), lib0);
    // The load ran every player's first round once (its research notice) and the acting player's turn
    // start (its welcome); apart from these new notifications in front, the game is the saved one.
    nlohmann::json game1 = Expanded(Game::SaveGameData(*game->data)), expected = Expanded(game0);
    for (const char* key : {"round", "name", "map", "towns", "units", "buildings", "features", "modi"})
        EXPECT_EQ(game1[key], expected[key]) << key;
    auto dropNew = [](nlohmann::json& now, const nlohmann::json& was) {
        ASSERT_GE(now.size(), was.size());
        size_t extra = now.size() - was.size();
        for (size_t i = 0; i < extra; ++i) {
            std::string title = now[0]["title"];
            EXPECT_TRUE(title.rfind("Welcome ", 0) == 0 || title == "No research at the moment") << title;
            now.erase(now.begin());
        }
    };
    auto& players1 = game1["players"]["players"];
    for (size_t i = 0; i < players1.size(); ++i) {
        dropNew(players1[i]["info"], expected["players"]["players"][i]["info"]);
        dropNew(players1[i]["research"]["info"], expected["players"]["players"][i]["research"]["info"]);
    }
    EXPECT_EQ(game1["players"], expected["players"]);

    // The loaded game plays on.
    EndTurn();
    EndTurn();
    EXPECT_EQ(S::Round().Round(), 11);
}

TEST_F(EndlessGameFlow, ADamagedSaveFileIsRefusedNamingTheSlotAndTheRunningGameStays) {
    Start();
    FoundTownAndBuild();
    LoadSave::LoadSaveMgmt::UpdateSave("1", "to damage");
    nlohmann::json before = Game::SaveGameData(*game->data);
    auto* runningGame = game.get();

    auto path = [](const std::string& f) { return qe::Paths::SaveDir() / f; };
    for (const char* file : {"1info.qk", "1lib.qk", "1game.qk"}) {
        for (const char* damage :
             {"not json at all {", "{\"info\":{\"format\":99,\"stamp\":\"x\",\"content\":{}}}", ""}) {
            LoadSave::LoadSaveMgmt::UpdateSave("1", "to damage");
            { std::ofstream(path(file), std::ios::trunc) << damage; }
            qe::Log::ClearEntries();
            EXPECT_FALSE(LoadSave::LoadSaveMgmt::LoadSave("1")) << file << " " << damage;
            std::string named = std::string(file) == "1info.qk" ? "The save 1 can not be loaded"
                                                                : "The save to damage can not be loaded";
            EXPECT_TRUE(testlib::Contains(testlib::Errors(), named)) << file;
            EXPECT_FALSE(LoadSave::LoadSaveMgmt::Pending().has_value());
            EXPECT_EQ(game.get(), runningGame);
            EXPECT_EQ(Game::SaveGameData(*game->data), before);
        }
    }

    // Files of two different saves in one slot are refused too.
    LoadSave::LoadSaveMgmt::UpdateSave("1", "first");
    std::filesystem::copy_file(path("1game.qk"), path("keep.qk"));
    LoadSave::LoadSaveMgmt::UpdateSave("1", "second");
    std::filesystem::copy_file(path("keep.qk"), path("1game.qk"), std::filesystem::copy_options::overwrite_existing);
    EXPECT_FALSE(LoadSave::LoadSaveMgmt::LoadSave("1"));
    EXPECT_TRUE(testlib::Contains(testlib::Errors(), "belongs to another save"));
}
