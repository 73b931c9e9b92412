#include <gtest/gtest.h>

#include "support/RunExe.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

using qmtest::ExeRun;

ExeRun Quellmark(const std::string& args, const fs::path& dir) { return qmtest::RunQuellmark(args, dir); }

class CommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("qm-cli-" + std::to_string(rd()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

uint32_t Be32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 | uint32_t(uint8_t(s[at + 2])) << 8 |
           uint32_t(uint8_t(s[at + 3]));
}

}  // namespace

TEST_F(CommandLine, VersionAndHelp) {
    ExeRun v = Quellmark("--version", dir);
    EXPECT_EQ(v.code, 0);
    EXPECT_NE(v.out.find(QM_VERSION), std::string::npos);
    ExeRun h = Quellmark("--help", dir);
    EXPECT_EQ(h.code, 0);
    for (const char* flag : {"--data", "--screenshot", "--frames", "--size", "--version"})
        EXPECT_NE(h.out.find(flag), std::string::npos) << flag;
    // The sample screens name their values.
    for (const char* value : {"mill (", "win (", "develop (", "stairs (", "level ("})
        EXPECT_NE(h.out.find(value), std::string::npos) << value;
}

TEST_F(CommandLine, BadArgumentsFailWithAMessage) {
    struct Case {
        std::string args;
        int code;
        std::string message;
    } cases[] = {
        {"--bogus", 2, "unknown option --bogus"},
        {"--frames 0 --screenshot x.png", 2, "--frames"},
        {"--frames", 2, "--frames"},
        {"--size 800", 2, "--size"},
        {"--size 10x10", 2, "--size"},
        {"--screenshot", 2, "--screenshot"},
        {"--data /nonexistent/qm --screenshot x.png", 1, "/nonexistent/qm"},
        // A folder that is there but holds no game would draw a blank picture.
        {"--data " + fs::temp_directory_path().string() + " --screenshot x.png", 1, "holds no game data"},
        {"--start-endless island --rounds abc", 2, "--rounds needs a number"},
        {"--start-endless island --rounds -1", 2, "--rounds needs a number"},
        // Without a game to start the first turn never comes.
        {"--quit-at-turn", 2, "--quit-at-turn needs"},
    };
    for (auto& c : cases) {
        ExeRun r = Quellmark(c.args, dir);
        EXPECT_EQ(r.code, c.code) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
}

TEST_F(CommandLine, ScreenshotWritesAPictureOfTheAskedSize) {
    fs::path shot = dir / "out.png";
    ExeRun r = Quellmark("--data " + std::string(QM_TEST_DATA_DIR) + " --screenshot " + shot.string() +
                             " --frames 3 --size 320x200",
                         dir);
    ASSERT_EQ(r.code, 0) << r.out;
    std::ifstream in(shot, std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(Be32(png, 16), 320u);
    EXPECT_EQ(Be32(png, 20), 200u);
    // A drawn frame, not a blank one: a flat picture of this size compresses to far less.
    EXPECT_GT(png.size(), 2000u);

    ExeRun bad = Quellmark("--screenshot " + (dir / "no/such/dir/out.png").string() + " --frames 1", dir);
    EXPECT_EQ(bad.code, 1);
}

TEST_F(CommandLine, AModGivenWithAWindowIsReadByTheTitleMenu) {
    fs::path mod = dir / "lonely";
    fs::create_directories(mod);
    // A mod without index files says so while both libraries are read for the title menu.
    // A window loads the platform's video drivers, whose start-up allocations are never freed: under the
    // leak checker this one run leaves leak checking out (the screenshot runs cover our own frees).
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string saved = asan ? asan : "";
    setenv("ASAN_OPTIONS", (saved.empty() ? "detect_leaks=0" : saved + ":detect_leaks=0").c_str(), 1);
    ExeRun r = Quellmark("--data " + std::string(QM_TEST_DATA_DIR) + " --quit-at-menu --mod " + mod.string(), dir);
    if (asan) {
        setenv("ASAN_OPTIONS", saved.c_str(), 1);
    } else {
        unsetenv("ASAN_OPTIONS");
    }
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("Mod file " + (mod / "system.txt").string() + " is missing."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Mod file " + (mod / "game.txt").string() + " is missing."), std::string::npos) << r.out;
}

TEST_F(CommandLine, TwoModsOnAGameStartAreBothRead) {
    // Each mod adds a resource of its own; the game logs every file it reads.
    auto write = [&](const std::string& name, const std::string& resource) {
        fs::path mod = dir / name;
        fs::create_directories(mod);
        std::ofstream(mod / "game.txt") << "resource=r.csv\n";
        std::ofstream(mod / "r.csv") << "id,category\n" << resource << ",precious\n";
        return mod;
    };
    fs::path a = write("first", "amberA"), b = write("second", "amberB");
    ExeRun r = Quellmark("--data " + std::string(QM_TEST_DATA_DIR) + " --start-endless island --rounds 1 --mod " +
                             a.string() + " --mod " + b.string(),
                         dir);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("from " + (a / "r.csv").string()), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("from " + (b / "r.csv").string()), std::string::npos) << r.out;
}
