/*
 * Stores JSON values under a file name and a key, then reads them back, also after failed writes
 * and damaged files. The fixture points the XDG data and state folders at a fresh temporary
 * directory, so each case starts without saves. Some cases write straight into the save folder to
 * plant content that Store would not produce.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/SaveFiles.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

struct SaveFilesTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "qm-save-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
        setenv("XDG_STATE_HOME", dir.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Turns the outcome of a Load into text, so a table of cases can compare messages. Only
    // SaveError is caught; another exception type would fail the test by itself.
    std::string LoadError(const std::string& file, const std::string& key) {
        try {
            qe::SaveFiles::Load(file, key);
        } catch (const qe::SaveError& e) {
            return e.what();
        }
        return "no error";
    }
};

TEST_F(SaveFilesTest, StoreKeepsOtherKeysAndListsFiles) {
    qe::SaveFiles::Store("slot1", "game", json{{"round", 3}});
    qe::SaveFiles::Store("slot1", "header", "Ada, round 3");
    // Replaces the value of "game" alone; "header" in the same file has to survive.
    qe::SaveFiles::Store("slot1", "game", json{{"round", 4}});
    qe::SaveFiles::Store("auto", "game", json::array({1, 2}));
    EXPECT_EQ(qe::SaveFiles::Load("slot1", "game"), (json{{"round", 4}}));
    EXPECT_EQ(qe::SaveFiles::Load("slot1", "header"), "Ada, round 3");
    // In name order, not in the order of storing: slot1 was written first.
    EXPECT_EQ(qe::SaveFiles::List(), (std::vector<std::string>{"auto", "slot1"}));
    EXPECT_TRUE(qe::SaveFiles::Exists("auto"));
    EXPECT_TRUE(qe::SaveFiles::HasKey("slot1", "header"));
    EXPECT_FALSE(qe::SaveFiles::HasKey("slot1", "nope"));
    EXPECT_TRUE(qe::SaveFiles::Delete("auto"));
    EXPECT_FALSE(qe::SaveFiles::Exists("auto"));
    // The result tells whether there was a file to remove.
    EXPECT_FALSE(qe::SaveFiles::Delete("auto"));
    EXPECT_EQ(qe::SaveFiles::List(), (std::vector<std::string>{"slot1"}));
}

TEST_F(SaveFilesTest, LoadErrorsNameTheFile) {
    qe::SaveFiles::Store("good", "a", 1);
    std::ofstream(qe::Paths::SaveDir() / "broken") << "{\"a\": ";
    // Valid JSON, but an array has no keys, so it counts as corrupt just like the cut-off text
    // above.
    std::ofstream(qe::Paths::SaveDir() / "list") << "[1]";
    for (auto [file, key, expected] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"missing", "a", "save file 'missing' not found"},
             {"broken", "a", "save file 'broken' is corrupt"},
             {"list", "a", "save file 'list' is corrupt"},
             {"good", "b", "save file 'good' has no key 'b'"},
             {"../escape", "a", "invalid save file name '../escape'"},
             {"", "a", "invalid save file name ''"},
         }) {
        EXPECT_NE(LoadError(file, key).find(expected), std::string::npos) << LoadError(file, key);
    }
    EXPECT_THROW(qe::SaveFiles::Store("a/b", "k", 1), qe::SaveError);
    // A bad name makes Store and Load throw, while Exists just answers false.
    EXPECT_FALSE(qe::SaveFiles::Exists(".."));
}

TEST_F(SaveFilesTest, InterruptedWriteLeavesTheEarlierSaveReadable) {
    qe::SaveFiles::Store("slot", "game", json{{"round", 1}});
    {
        // Makes the second Store fail after its data is written but before it takes the place of
        // the old file. Round 1 must stay readable, and List must not show a leftover.
        qe::ScopedSeam crash(qe::Files::FailBeforeRename(), [](const fs::path&) { return true; });
        EXPECT_THROW(qe::SaveFiles::Store("slot", "game", json{{"round", 2}}), qe::SaveError);
    }
    EXPECT_EQ(qe::SaveFiles::Load("slot", "game"), (json{{"round", 1}}));
    EXPECT_EQ(qe::SaveFiles::List(), (std::vector<std::string>{"slot"}));
}

TEST_F(SaveFilesTest, StoringIntoACorruptFileMovesItAside) {
    std::ofstream(qe::Paths::SaveDir() / "slot") << "not json";
    qe::SaveFiles::Store("slot", "game", 5);
    EXPECT_EQ(qe::SaveFiles::Load("slot", "game"), 5);
    // The unreadable content is kept under the added .bad ending, which List leaves out.
    EXPECT_EQ(qe::Files::ReadText(qe::Paths::SaveDir() / "slot.bad"), "not json");
    EXPECT_EQ(qe::SaveFiles::List(), (std::vector<std::string>{"slot"}));
}

TEST_F(SaveFilesTest, InvalidUtf8IsRefusedNotCrashing) {
    qe::SaveFiles::Store("slot", "game", 1);
    // These bytes are never valid in UTF-8. The JSON library reports them with its own exception
    // type when writing, but callers must see a SaveError, with the file as it was.
    EXPECT_THROW(qe::SaveFiles::Store("slot", "name", std::string("\xff\xfe")), qe::SaveError);
    EXPECT_EQ(qe::SaveFiles::Load("slot", "game"), 1);
}

}  // namespace
