// A fixed game (seeded, scripted) saved today writes the files of tests/fixtures/world/saves/fixed*.qk
// but for the date and the stamp, so a change to how the world is written that was meant to change
// nothing is seen to change nothing. After a change of the format on purpose, write the fixture
// again with QM_WRITE_SAVE_FIXTURE=1 and look at the difference.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "WorldFixture.h"
#include "engine/Paths.h"
#include "world/BuildingMgmt.h"
#include "world/Info.h"
#include "world/LoadSave.h"
#include "world/Quest.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

using namespace worldtest;
using Game::S;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The file as written, with its stamp and (in the info file) its date emptied.
std::string WithoutDateAndStamp(const fs::path& file) {
    auto j = nlohmann::json::parse(ReadText(file));
    for (auto& [key, wrapped] : j.items()) {
        wrapped["stamp"] = "";
        if (key == "info") wrapped["content"]["date"] = "";
    }
    return j.dump() + "\n";
}

}  // namespace

TEST_F(WorldTest, AFixedGameSavedWritesTheFilesOfItsFixture) {
    Start();
    auto& ada = P(1);
    int tid = S::Towns().Create("Ashford", 1, {3, 3, 0}, true);
    auto& town = S::Town(tid);
    town.res.Set("wood", 12);
    town.res.Set("stone", 3.5);
    town.modi.Set("produce", "110%");
    auto& house = S::Building().Create(tid, "house", {4, 4, 0});
    house.data->items.Set("hand", "tools");
    house.data->spells.Learn("vision");
    house.data->modi.Set("atk", "2");
    auto* unit = S::Unit().GetByPlayer(1).at(0);
    unit->data->ap = 1;
    unit->data->action.actions.at(0).triggerCount = 3;
    for (int r = 0; r < 4; ++r) {
        auto info = Game::MakeInfo("The deposit of wheat is empty.", "!Res/wheat");
        info->CameraMove(unit->Pos());
        ada.info.Add(info);
        info->read = r % 2 == 0;
    }
    auto note = Game::MakeInfo("A stranger came by", "logo");
    note->Important("He left a letter.");
    town.info.Add(note);
    ada.info.Add(note);
    ada.research.BeginNewResearch({"water"});
    Players::Quest quest;
    quest.id = "first";
    quest.name = "The first steps";
    quest.desc = "Found a town.";
    quest.reqs.Add("round", ">2");
    ada.quests.Add(quest);
    for (int t = 0; t < 6; ++t) EndTurn();

    LoadSave::LoadSaveMgmt::UpdateSave("7", "fixed");
    const fs::path fixtures = fs::path(QM_FIXTURES_DIR) / "world" / "saves";
    const bool write = std::getenv("QM_WRITE_SAVE_FIXTURE") != nullptr;
    for (const char* f : {"info.qk", "lib.qk", "game.qk"}) {
        SCOPED_TRACE(f);
        std::string text = WithoutDateAndStamp(qe::Paths::SaveDir() / (std::string("7") + f));
        if (write) std::ofstream(fixtures / (std::string("fixed") + f), std::ios::binary) << text;
        EXPECT_EQ(text, ReadText(fixtures / (std::string("fixed") + f)));
    }
}

// The autosave at a turn's end keeps the texts of the library, the map levels and the notifications
// for the next one: after one of them changed, it still writes what a save made from nothing writes.
TEST_F(WorldTest, AnAutosaveAfterAPartChangedWritesWhatAFreshSaveWrites) {
    using LoadSave::LoadSaveMgmt;
    Start();
    auto same = [](const char* what) {
        SCOPED_TRACE(what);
        LoadSaveMgmt::UpdateSave("9", "slot");
        for (const char* f : {"lib.qk", "game.qk"}) {
            SCOPED_TRACE(f);
            EXPECT_EQ(WithoutDateAndStamp(qe::Paths::SaveDir() / (std::string("8") + f)),
                      WithoutDateAndStamp(qe::Paths::SaveDir() / (std::string("9") + f)));
        }
    };
    auto autosave = [] {
        testlib::Run(LoadSaveMgmt::UpdateSaveOverFrames("8", "slot"));
        LoadSaveMgmt::FinishWrites();
        EXPECT_TRUE(LoadSaveMgmt::TakeWriteErrors().empty());
    };
    autosave();
    same("the first autosave");
    autosave();
    same("an autosave of the same game");

    auto note = Game::MakeInfo("A stranger came by", "logo");
    P(1).info.Add(note);
    autosave();
    same("a new notification");
    note->read = true;
    note->title = "A stranger left";
    autosave();
    same("a notification read and renamed");

    auto& level = S::Game().data->map.levels.at(0);
    level.Set(2, 3, 0, level.At(2, 3, 0, false) == 1 ? 2 : 1, false);
    level.resGenerate.At(1, 1) = Maps::Deposits();
    level.resGenerate.At(1, 1)->Set("wood", 40);
    autosave();
    same("a changed level");

    auto stored = Libraries::L::b->Save();
    for (auto& records : stored)
        if (records.at(0) == "resource") records.at(1).at(0)["price"] = 3.0;
    Libraries::L::b = Libraries::L::FromSave(stored);
    autosave();
    same("another library");
    EXPECT_NE(ReadText(qe::Paths::SaveDir() / "8lib.qk").find("\"price\":3.0"), std::string::npos);
}
