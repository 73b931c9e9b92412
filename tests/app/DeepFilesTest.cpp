// Files nested far deeper than any the game writes: each is refused with a message and the game
// goes on, instead of overflowing the stack while the value is copied or written back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "support/RunExe.h"

namespace fs = std::filesystem;

namespace {

// Nests n empty arrays between head and tail: n = 2 with {"a": and } gives {"a":[[]]}.
std::string Deep(const std::string& head, size_t n, const std::string& tail) {
    return head + std::string(n, '[') + std::string(n, ']') + tail;
}

void Write(const fs::path& p, const std::string& text) {
    // The game may not have made the folder yet, and a stream does not create one.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

struct DeepFiles : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // A random name keeps test runs at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("qm-deep-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Saves() const { return dir / "XDG_DATA_HOME" / "quellmark" / "saves"; }
};

}  // namespace

TEST_F(DeepFiles, AreRefusedWithAMessageAndTheGameGoesOn) {
    std::string data = "--data " + std::string(QM_TEST_DATA_DIR) + " ";
    // A real save comes first, so that save 7 gets sound info and lib files and only its game file
    // can cause the refusal.
    auto made = qmtest::RunQuellmark(data + "--start-endless island --rounds 1 --save 0", dir);
    ASSERT_EQ(made.code, 0) << made.out;
    for (const char* f : {"info", "lib", "game"})
        fs::copy_file(Saves() / ("0" + std::string(f) + ".qk"), Saves() / ("7" + std::string(f) + ".qk"));
    Write(Saves() / "7game.qk", Deep("{\"game\":{\"format\":1,\"stamp\":\"s\",\"content\":", 100000, "}}"));
    // Save 5 consists of this info file alone, which is what the list of saves trips over.
    Write(Saves() / "5info.qk", Deep("{\"info\":", 100000, "}"));

    auto load = qmtest::RunQuellmark(data + "--load 7 --rounds 1", dir);
    EXPECT_EQ(load.code, 1) << load.out;
    EXPECT_NE(load.out.find("can not be loaded: save file '7game.qk' is nested deeper than 256 levels"),
              std::string::npos)
        << load.out.substr(0, 2000);

    std::string shot = " --screenshot " + (dir / "x.png").string();
    // Listing meets the deep info file but must still end with 0, unlike the direct load above.
    auto list = qmtest::RunQuellmark(data + shot + " --frames 400 --show-window load", dir);
    EXPECT_EQ(list.code, 0) << list.out.substr(0, 2000);
    EXPECT_NE(list.out.find("Can not load save 5info.qk"), std::string::npos) << list.out.substr(0, 2000);

    fs::path prefs = dir / "XDG_CONFIG_HOME" / "quellmark" / "prefs.json";
    // This makes a file of 400006 bytes, so the size limit below can only hold if the game
    // replaced it.
    Write(prefs, Deep("{\"a\":", 200000, "}"));
    auto start = qmtest::RunQuellmark(data + shot + " --frames 2000 --quit-at-menu", dir);
    EXPECT_EQ(start.code, 0) << start.out.substr(0, 2000);
    // The += works on a copy of the path and appends to the whole name, giving prefs.json.bad.
    EXPECT_TRUE(fs::exists(fs::path(prefs) += ".bad"));
    EXPECT_LT(fs::file_size(prefs), 10000u);  // written anew, small
}
