/*
 * Looks up text resources by short names in a throwaway data folder and checks which file answers
 * and which paths are refused. The resource root is shared by the whole process, so the fixture
 * swaps in its own and puts the earlier one back afterwards. A refusal shows twice: as an empty
 * result and as a warning in the log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
namespace fs = std::filesystem;

struct ResourcesTest : ::testing::Test {
    fs::path dir;
    fs::path saved;
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "qm-res-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        setenv("XDG_STATE_HOME", dir.c_str(), 1);
        saved = qe::Resources::Root();
        fs::create_directories(dir / "data" / "Text");
        Put("data/Text/Names.txt", "names");
        Put("data/Text/Names.csv", "csv names");
        // Starts with the UTF-8 byte order mark, which the text read back must no longer have.
        Put("data/Text/Table.csv", "\xEF\xBB\xBFtable");
        Put("data/Text/Rules.ini", "rules");
        Put("data/Text/Readme.md", "readme");
        Put("data/Text/Exact", "exact");
        Put("secret.txt", "outside");
        fs::create_symlink(dir / "secret.txt", dir / "data" / "Text" / "Link.txt");
        qe::Resources::SetRoot(dir / "data");
    }
    void TearDown() override {
        qe::Resources::SetRoot(saved);
        fs::remove_all(dir);
    }
    void Put(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
};

TEST_F(ResourcesTest, TextResolvesExtensionsInOrder) {
    // Names exists as .txt and .csv: the bare name gives the .txt.
    EXPECT_EQ(qe::Resources::Text("Text/Names"), "names");
    EXPECT_EQ(qe::Resources::Text("Text/Names.csv"), "csv names");
    EXPECT_EQ(qe::Resources::Text("Text/Table"), "table");
    EXPECT_EQ(qe::Resources::Text("Text/Rules"), "rules");
    EXPECT_EQ(qe::Resources::Text("Text/Readme"), "readme");
    EXPECT_EQ(qe::Resources::Text("Text/Exact"), "exact");
    EXPECT_EQ(qe::Resources::Text("Text\\Names"), "names");
    EXPECT_FALSE(qe::Resources::Text("Text/Missing"));
    EXPECT_FALSE(qe::Resources::Text("Text")) << "a folder is not a resource";
    EXPECT_EQ(qe::Resources::Resolve("Text/Names", {".png"}), std::nullopt);
    EXPECT_EQ(qe::Resources::Resolve("Text/Rules", {".png", ".ini"}), dir / "data" / "Text" / "Rules.ini");
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefusedWithAWarning) {
    // With .txt added, data/Text/../../secret would reach the real secret.txt, so an empty result
    // means refused, not missing.
    for (std::string bad : std::vector<std::string>{"../secret", "Text/../../secret", "..\\secret",
                                                    (dir / "secret.txt").string(), "", "Text/Link"}) {
        SCOPED_TRACE(bad);
        // Emptied for each path, so back() cannot be a warning left by the one before.
        qe::Log::ClearEntries();
        EXPECT_FALSE(qe::Resources::Text(bad));
        ASSERT_FALSE(qe::Log::Entries().empty());
        EXPECT_EQ(qe::Log::Entries().back().level, qe::LogLevel::Warning);
    }
}

}  // namespace
