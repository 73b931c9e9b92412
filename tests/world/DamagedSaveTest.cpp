// A corpus of damaged saves: each one is refused with a message that names the slot and the fault,
// before anything of the running game is replaced.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "WorldFixture.h"
#include "engine/Paths.h"
#include "engine/SaveFiles.h"
#include "library/LibTestSupport.h"
#include "support/RecordingView.h"
#include "world/LoadSave.h"
#include "world/PlayerFog.h"
#include "world/UnitMgmt.h"

using namespace worldtest;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

class DamagedSave : public WorldTest, protected SaveFolderFiles {
  protected:
    qmtest::RecordingView view;
    // A test's watch on the steps of a save, cut off by the fixture at the latest.
    std::optional<qe::ScopedSeam<void(const std::string&)>> writeStep;
};

std::string Deep(const std::string& head, size_t n, const std::string& tail) {
    return head + std::string(n, '[') + std::string(n, ']') + tail;
}

}  // namespace

TEST_F(DamagedSave, EveryDamagedSaveIsRefusedWithAMessageBeforeTheGameIsReplaced) {
    Start();
    ASSERT_FALSE(P(1).fog.visible.empty());
    ASSERT_GT(Game::S::Unit().Count(), 0u);
    ASSERT_FALSE(game->data->buildings.empty());
    LoadSave::LoadSaveMgmt::UpdateSave("1", "sound");
    const std::string info = Read("1info.qk"), lib = Read("1lib.qk"), gameText = Read("1game.qk");
    const json gameDoc = json::parse(gameText), libDoc = json::parse(lib);
    const json before = Game::SaveGameData(*game->data);
    auto* running = game.get();

    using Edit = std::function<void(json&)>;
    struct Case {
        const char* file;  // "game" or "lib": edits to the stored content
        Edit edit;
        std::string reason;
    };
    auto fogGrid = [](int w, int h) { return json{{"w", w}, {"h", h}, {"cells", std::string(size_t(w * h), '0')}}; };
    std::vector<Case> cases = {
        {"game", [](json& g) { g["map"]["levels"] = json::array(); }, "the map has no levels"},
        {"game", [](json& g) { g["map"]["width"] = 0; }, "the map has the size 0x12"},
        {"game", [](json& g) { g["map"]["levels"][0]["terrains"] = json::array(); }, "the map level 0 has no terrain"},
        {"game",
         [](json& g) {
             g["map"]["levels"][0]["improvement"] = json{{"w", 2}, {"h", 1}, {"cells", {"", ""}}};
         },
         "the improvements of the map level 0 is 2x1 on a map of 16x12"},
        // Packed grids: "AOgC" is one run of 360 fields of 0, "AAU=" one of five, "AJAD" one of 400.
        {"game",
         [](json& g) {
             g["map"]["levels"][0]["deposits"] = {
                 {"w", 30}, {"h", 12}, {"kinds", {nullptr}}, {"fields", "AOgC"}, {"amounts", ""}};
         },
         "the deposits of the map level 0 is 30x12"},
        {"game", [](json& g) { g["map"]["levels"][0]["terrains"][0]["packed"] = "AAU="; },
         "1game.qk The terrain grid of a level has 5 fields instead of 192"},
        {"game", [](json& g) { g["map"]["levels"][0]["deposits"]["fields"] = "AJAD"; },
         "The deposit grid of a level holds the number 400 where less than 193 fits"},
        {"game", [](json& g) { g["map"]["levels"][0]["improvement"]["packed"] = "AAU=="; },
         "The improvement grid of a level is no packed text"},
        {"game",
         [](json& g) {
             g["infos"].push_back({999, 1});
         },
         "repeats entry 999 that is not there before it"},
        {"game", [](json& g) { g["infos"].push_back({0}); },
         "A repeated notification is no list of entry, round and read mark"},
        {"game", [](json& g) { g["map"]["standard"] = 4; }, "the map's surface is the level 4"},
        {"game", [&](json& g) { g["players"]["players"][1]["fog"]["visible"][0] = fogGrid(8, 6); },
         "the player 1 (Ada) has a fog grid of 8x6 for the level 0 of 16x12"},
        {"game", [&](json& g) { g["players"]["players"][1]["fog"]["visible"].push_back(fogGrid(16, 12)); },
         "the player 1 (Ada) has fog for 2 levels on a map of 1"},
        {"game", [](json& g) { g["players"]["players"][1]["nation"] = "atlantis"; }, "names the nation atlantis"},
        {"game",
         [](json& g) {
             g["units"][0]["pos"] = {16, 0, 0};
         },
         "the unit 0 (light) stands at 16,0,0, outside its level"},
        {"game",
         [](json& g) {
             g["units"][0]["pos"] = {0, -1, 0};
         },
         "stands at 0,-1,0"},
        {"game",
         [](json& g) {
             g["units"][0]["pos"] = {0, 0, 2};
         },
         "stands on the level 2, which the map does not have"},
        {"game",
         [](json& g) {
             g["buildings"][0]["pos"] = {3, 12, 0};
         },
         "stands at 3,12,0"},
        {"game",
         [](json& g) {
             g["towns"]["towns"][0]["pos"] = {-5, 0, 0};
         },
         "the town 0 (Nature) stands at -5,0,0"},
        {"game", [](json& g) { g["units"][0]["ap"] = -1; }, "has the negative ap -1"},
        {"game", [](json& g) { g["units"][0]["apMax"] = -8; }, "has the negative apMax -8"},
        {"game", [](json& g) { g["units"][0]["hp"] = -3; }, "has the negative hp -3"},
        {"game", [](json& g) { g["buildings"][0]["hpMax"] = -1; }, "has the negative hpMax -1"},
        {"game", [](json& g) { g["units"][0]["hp"] = 4294967297LL; }, "holds the number 4294967297"},
        {"game", [](json& g) { g["units"][0]["ap"] = -2147483649LL; }, "holds the number -2147483649"},
        {"game", [](json& g) { g["towns"]["towns"][0]["res"][0][1] = 1e300; }, "holds the number 1e+300"},
        {"game",
         [](json& g) {
             g["towns"]["towns"][0]["res"].push_back({"gold9", 1.0});
         },
         "names the resource gold9"},
        {"game",
         [](json& g) {
             g["buildings"][0]["constructionOrg"] = {{"stone9", 2}};
         },
         "names the resource stone9"},
        {"game",
         [](json& g) {
             g["buildings"][0]["construction"] = {{"buildTime", 2}, {"iron9", 1}};
         },
         "names the resource iron9"},
        {"game", [](json& g) { g["round"] = -1; }, "The round -1 is negative"},
        {"lib",
         [](json& l) {
             for (auto& m : l["content"])
                 if (m[0] == "unit") m[1][0]["hp"] = 2147483648LL;
         },
         "1lib.qk holds the number 2147483648"},
    };
    // Damage to the text itself, by file.
    struct TextCase {
        const char* name;
        std::string text;
        std::string reason;
    };
    std::string inf = gameText;
    inf.replace(inf.find("\"townId\":"), 9, "\"townId\":1e999,\"x\":");
    std::vector<TextCase> texts = {
        {"1game.qk", Deep(R"({"game":{"format":1,"stamp":"s","content":)", 100000, "}}"),
         "is nested deeper than 256 levels"},
        {"1lib.qk", Deep(R"({"lib":)", 100000, "}"), "is nested deeper than 256 levels"},
        {"1info.qk", Deep(R"({"info":)", 300, "}"), "is nested deeper than 256 levels"},
        {"1game.qk", inf, "1game.qk"},
        {"1game.qk", gameText.substr(0, gameText.size() / 2), "is corrupt"},
        {"1lib.qk", "", "is corrupt"},
        {"1game.qk", "", "1game.qk' is corrupt"},
        {"1info.qk", info.substr(0, info.size() - 2) + std::string(9000, ' ') + "}\n",
         "more than an info file of 8192"},
    };

    int refused = 0;
    // The save is named as the load window names it, by the slot when its info file is damaged.
    auto tryLoad = [&](const std::string& what, const std::string& reason, const std::string& name = "sound") {
        qe::Log::ClearEntries();
        bool loaded = LoadSave::LoadSaveMgmt::LoadSave("1");
        EXPECT_FALSE(loaded) << what;
        auto errors = testlib::Errors();
        bool named = !errors.empty() && errors.back().starts_with("The save " + name + " can not be loaded") &&
                     errors.back().find(reason) != std::string::npos && errors.back().find('/') == std::string::npos;
        EXPECT_TRUE(named) << what << ": " << (errors.empty() ? "no error" : errors.back());
        refused += !loaded && named;
        EXPECT_FALSE(LoadSave::LoadSaveMgmt::Pending().has_value());
        EXPECT_EQ(game.get(), running);
        EXPECT_EQ(Game::SaveGameData(*game->data), before) << what;
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        json doc = std::string(cases[i].file) == "game" ? gameDoc : libDoc;
        cases[i].edit(std::string(cases[i].file) == "game" ? doc["game"]["content"] : doc["lib"]);
        Write(std::string("1") + cases[i].file + ".qk", doc.dump());
        tryLoad("case " + std::to_string(i) + ": " + cases[i].reason, cases[i].reason);
        Write("1game.qk", gameText);
        Write("1lib.qk", lib);
    }
    for (auto& t : texts) {
        Write(t.name, t.text);
        tryLoad(std::string(t.name) + ": " + t.reason, t.reason, std::string(t.name) == "1info.qk" ? "1" : "sound");
        Write("1info.qk", info);
        Write("1lib.qk", lib);
        Write("1game.qk", gameText);
    }
    int total = static_cast<int>(cases.size() + texts.size());
    EXPECT_EQ(refused, total);
    std::printf("%d damaged saves, %d refused with a message, 0 crashes\n", total, refused);

    // An oversized info file is left out of the list unread, with the listing's warning.
    Write("1info.qk", info.substr(0, info.size() - 2) + std::string(9000, ' ') + "}\n");
    qe::Log::ClearEntries();
    EXPECT_TRUE(LoadSave::LoadSaveMgmt::GetAllSaves().empty());
    auto warnings = testlib::Logged(qe::LogLevel::Warning);
    EXPECT_TRUE(!warnings.empty() && warnings.back().starts_with("Can not load save 1info.qk"));
    Write("1info.qk", info);

    // The sound save still loads.
    EXPECT_TRUE(LoadSave::LoadSaveMgmt::LoadSave("1"));
}

TEST_F(DamagedSave, FogLayersOfALevelFollowThatLevelsOwnSize) {
    Start();
    auto& fog = P(1).fog;
    ASSERT_EQ(fog.visible.size(), 1u);
    fog.visible.push_back(Players::FogGrid{4, 3, std::string(12, '0')});
    view.fogged.clear();
    testlib::Run(fog.CreatingFog(1));
    int onLevel1 = 0;
    for (auto [level, x, y] : view.fogged) {
        if (level != 1) continue;
        ++onLevel1;
        EXPECT_TRUE(x >= -1 && x <= 4 && y >= -1 && y <= 3) << x << "," << y;
    }
    // 12 fields, 14 edge cells beside them and the 4 corners.
    EXPECT_EQ(onLevel1, 12 + 14 + 4);
}

TEST_F(DamagedSave, ASaveCutOffBetweenAnyTwoStepsLeavesTheOldGameOrTheNewOne) {
    Start();
    struct Cut {};
    auto mark = [&](const std::string& m) { game->data->features.Set("mark", m); };
    auto loadedMark = [&](std::string& name) {
        auto slot = LoadSave::LoadSaveMgmt::ReadSlot("1");
        name = slot.info.name;
        return *slot.data->features.Find("mark");
    };
    std::vector<std::string> steps;
    for (int cut = 0;; ++cut) {
        mark("old");
        LoadSave::LoadSaveMgmt::UpdateSave("1", "old");
        // A write cut off after its temporary file was made, by an earlier run.
        Write(".1game.qk.tmp-Ab12Cd", "half");
        mark("new");
        int step = 0;
        std::string at;
        writeStep.emplace(LoadSave::LoadSaveMgmt::WriteStep(), [&](const std::string& what) {
            if (step++ == cut) {
                at = what;
                throw Cut{};
            }
        });
        bool finished = true;
        try {
            LoadSave::LoadSaveMgmt::UpdateSave("1", "new");
        } catch (const Cut&) {
            finished = false;
            steps.push_back(at);
        }
        writeStep.reset();
        std::string name;
        std::string loaded;
        ASSERT_NO_THROW(loaded = loadedMark(name)) << "cut before " << at;
        EXPECT_EQ(loaded, name) << "cut before " << at;  // the info and the game of one save
        EXPECT_TRUE(loaded == "old" || loaded == "new") << loaded;
        if (finished) {
            EXPECT_EQ(loaded, "new");
        }
        EXPECT_TRUE(LoadSave::LoadSaveMgmt::LoadSave("1")) << "cut before " << at;
        LoadSave::LoadSaveMgmt::Pending().reset();
        // The slot is listed once, whatever was left of the cut-off save.
        auto saves = LoadSave::LoadSaveMgmt::GetAllSaves();
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(saves[0].name, name);
        EXPECT_EQ(LoadSave::LoadSaveMgmt::GetNextFreeFile(), "0");

        // The next save finds the slot as it was left and writes it whole.
        mark("next");
        LoadSave::LoadSaveMgmt::UpdateSave("1", "next");
        EXPECT_EQ(loadedMark(name), "next");
        EXPECT_FALSE(fs::exists(File(".1game.qk.tmp-Ab12Cd")));
        EXPECT_FALSE(fs::exists(File("1game.qk.prev")));
        if (finished) break;
    }
    // Every step of a save was cut once: keeping the old files, the three writes, dropping the old files.
    EXPECT_EQ(steps.size(), 9u);
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](auto& s) { return s.starts_with("write "); }), 3);

    // A slot cut off after its game file and then cut again keeps the game of the last finished save.
    mark("old");
    LoadSave::LoadSaveMgmt::UpdateSave("1", "old");
    for (const char* name : {"second", "third"}) {
        mark(name);
        writeStep.emplace(LoadSave::LoadSaveMgmt::WriteStep(), [](const std::string& what) {
            if (what == "write 1lib.qk") throw Cut{};
        });
        EXPECT_THROW(LoadSave::LoadSaveMgmt::UpdateSave("1", name), Cut);
        writeStep.reset();
        std::string info;
        EXPECT_EQ(loadedMark(info), "old");
    }
    LoadSave::LoadSaveMgmt::DeleteFile("1");
    EXPECT_TRUE(qe::SaveFiles::List().empty());
}

// Autosaves are written behind the game, one at a time and in order; a newer save of a slot stands in
// for one still waiting; reading a slot waits for what is queued; a failed write reaches the player.
TEST_F(DamagedSave, BackgroundSavesLandInOrderAndAFailedOneReachesThePlayer) {
    Start();
    using LoadSave::LoadSaveMgmt;
    auto mark = [&](const std::string& m) { game->data->features.Set("mark", m); };
    auto markOf = [](const std::string& slot) { return *LoadSaveMgmt::ReadSlot(slot).data->features.Find("mark"); };
    std::mutex m;
    std::condition_variable cv;
    bool hold = true;
    std::vector<std::string> steps;
    // Every write waits until it is let go, so the saves behind it queue up.
    writeStep.emplace(LoadSave::LoadSaveMgmt::WriteStep(), [&](const std::string& what) {
        std::unique_lock lock(m);
        steps.push_back(what);
        cv.notify_all();
        cv.wait(lock, [&] { return !hold; });
    });
    mark("a");
    LoadSaveMgmt::UpdateSaveInBackground("1", "a");
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return !steps.empty(); });
    }
    for (const char* next : {"b", "c"}) {
        mark(next);
        LoadSaveMgmt::UpdateSaveInBackground("1", next);
    }
    mark("d");
    LoadSaveMgmt::UpdateSaveInBackground("2", "d");
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::lock_guard lock(m);
        hold = false;
        cv.notify_all();
    });
    EXPECT_EQ(markOf("1"), "c");
    release.join();
    EXPECT_EQ(markOf("2"), "d");
    writeStep.reset();
    // "b" gave way to "c"; slot 2 was written after slot 1.
    auto first = [&](const char* step) { return std::find(steps.begin(), steps.end(), step) - steps.begin(); };
    auto last = [&](const char* step) { return steps.rend() - std::find(steps.rbegin(), steps.rend(), step) - 1; };
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "write 1info.qk"), 2);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "write 2info.qk"), 1);
    EXPECT_LT(last("write 1info.qk"), first("write 2game.qk"));

    // A write that fails leaves the slot as it was and is shown once the game goes on.
    writeStep.emplace(LoadSave::LoadSaveMgmt::WriteStep(), [](const std::string& what) {
        if (what == "write 1lib.qk") throw qe::SaveError("the disk is full");
    });
    mark("e");
    LoadSaveMgmt::UpdateSaveInBackground("1", "e");
    LoadSaveMgmt::FinishWrites();
    writeStep.reset();
    EXPECT_EQ(markOf("1"), "c");
    game->Update();
    EXPECT_NE(game->lastError.find("1"), std::string::npos);
    EXPECT_NE(game->lastError.find("the disk is full"), std::string::npos);
    EXPECT_EQ(std::count(view.windows.begin(), view.windows.end(), "Can not save the game"), 1);
    game->Update();
    EXPECT_EQ(std::count(view.windows.begin(), view.windows.end(), "Can not save the game"), 1);

    // One that fails as the player leaves the game is not shown in the next game.
    writeStep.emplace(LoadSave::LoadSaveMgmt::WriteStep(), [](const std::string& what) {
        if (what == "write 1lib.qk") throw qe::SaveError("the disk is full");
    });
    LoadSaveMgmt::UpdateSaveInBackground("1", "f");
    Start();
    writeStep.reset();
    game->Update();
    EXPECT_EQ(std::count(view.windows.begin(), view.windows.end(), "Can not save the game"), 1);
    EXPECT_EQ(markOf("1"), "c");
}
