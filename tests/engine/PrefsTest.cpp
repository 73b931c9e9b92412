/*
 * Checks that preferences survive a save and reload, and how unreadable files and values are
 * handled. Prefs keeps its values in memory for the whole process, so the fixture calls Reload
 * once the environment points at a new folder, and again when that folder has been deleted. Within
 * a test, Reload drops the values in memory and shows what really reached prefs.json.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"

namespace {
namespace fs = std::filesystem;

struct PrefsTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "qm-prefs-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        setenv("XDG_STATE_HOME", dir.c_str(), 1);
        // Has to follow the setenv calls, or values from the earlier folder would still be in
        // memory.
        qe::Prefs::Reload();
    }
    void TearDown() override {
        fs::remove_all(dir);
        qe::Prefs::Reload();
    }
    fs::path File() { return dir / "quellmark" / "prefs.json"; }
};

TEST_F(PrefsTest, ValuesSurviveSaveAndReload) {
    EXPECT_FALSE(qe::Prefs::HasKey("name"));
    EXPECT_EQ(qe::Prefs::GetString("name", "none"), "none");
    qe::Prefs::SetString("name", "Ada");
    qe::Prefs::SetInt("uiScale", 20);
    qe::Prefs::SetInt("neg", -5);
    qe::Prefs::SetString("gone", "x");
    qe::Prefs::DeleteKey("gone");
    ASSERT_TRUE(qe::Prefs::Save());
    // Set after the save, so the reload must lose it.
    qe::Prefs::SetString("unsaved", "y");
    qe::Prefs::Reload();

    EXPECT_EQ(qe::Prefs::GetString("name"), "Ada");
    EXPECT_EQ(qe::Prefs::GetInt("uiScale"), 20);
    EXPECT_EQ(qe::Prefs::GetInt("neg"), -5);
    EXPECT_FALSE(qe::Prefs::HasKey("gone"));
    EXPECT_FALSE(qe::Prefs::HasKey("unsaved"));
    // Kinds do not mix: a string is no number and the other way round.
    EXPECT_EQ(qe::Prefs::GetInt("name", 7), 7);
    EXPECT_EQ(qe::Prefs::GetString("uiScale", "d"), "d");
    EXPECT_TRUE(fs::exists(File()));
}

TEST_F(PrefsTest, CorruptFileIsKeptAsideAndPrefsStartEmpty) {
    // A cut-off object, valid JSON that is not an object, plain garbage, and a well-formed object
    // whose number exceeds the largest 32-bit int, 2147483647. Only the first three count as
    // corrupt.
    for (std::string bad : {"{\"name\": \"Ada\"", "[1, 2]", "\x01\x02garbage", "{\"big\": 99999999999}"}) {
        SCOPED_TRACE(bad);
        fs::create_directories(File().parent_path());
        std::ofstream(File()) << bad;
        // Cleared in each round, so the error found below comes from this round's Reload.
        qe::Log::ClearEntries();
        qe::Prefs::Reload();
        if (bad.find("big") != std::string::npos) {
            // Valid, only out of range: the default, no complaint.
            EXPECT_EQ(qe::Prefs::GetInt("big", 3), 3);
            continue;
        }
        EXPECT_FALSE(qe::Prefs::HasKey("name"));
        ASSERT_FALSE(qe::Log::Entries().empty());
        EXPECT_EQ(qe::Log::Entries().back().level, qe::LogLevel::Error);
        // The rejected text is kept byte for byte under the added ".bad" ending, and a later round
        // replaces it.
        EXPECT_EQ(qe::Files::ReadText(fs::path(File().string() + ".bad")), bad);
        EXPECT_FALSE(fs::exists(File()));
        // After the failure, saving must work again and create a new prefs.json.
        qe::Prefs::SetInt("ok", 1);
        ASSERT_TRUE(qe::Prefs::Save());
        qe::Prefs::Reload();
        EXPECT_EQ(qe::Prefs::GetInt("ok"), 1);
    }
}

}  // namespace

TEST_F(PrefsTest, AValueThatIsNoUtf8StillLetsThePreferencesSave) {
    qe::Prefs::SetString("name", "Ada");
    // Six bytes, of which \xe9 and \xff are not valid UTF-8 here. JSON text has to be UTF-8, yet
    // one such value must not stop the others from being saved.
    qe::Prefs::SetString("bad", std::string("caf\xe9 \xff", 6));
    ASSERT_TRUE(qe::Prefs::Save());
    qe::Prefs::Reload();
    EXPECT_EQ(qe::Prefs::GetString("name"), "Ada");
    EXPECT_TRUE(qe::Prefs::HasKey("bad"));  // its broken bytes replaced
}
