#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "LibTestSupport.h"

namespace {

struct Result {
    int code = -1;
    std::string out;
};

Result RunExe(const std::string& args, const testlib::TempHome& home) {
    std::string env;
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        env += std::string(var) + "=" + (home.root / var).string() + " ";
    Result r;
    FILE* p = popen((env + QM_EXE + " --check-data " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(CheckData, TheBuiltInDataReadsWithoutErrors) {
    testlib::TempHome home;
    Result r = RunExe("--data " + std::string(QM_TEST_DATA_DIR), home);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("error: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("system: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  option: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("game: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n0 errors, 0 warnings"), std::string::npos) << r.out;
}

TEST(CheckData, ABrokenModFailsAndNamesTheFileAndTheRecord) {
    testlib::TempHome home;
    std::string mod = std::string(QM_FIXTURES_DIR) + "/library/broken/bad";
    Result r = RunExe("--data " + std::string(QM_TEST_DATA_DIR) + " --mod " + mod, home);
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("error: " + mod + "/terrain.csv: badland: Can not parse bool maybe for terrain"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("error: " + mod + "/terrain.csv: badland: Not valid formed: a=b=c"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(mod + "/resource.ini:3"), std::string::npos) << r.out;
}

TEST(CheckData, TheExampleModReadsCleanly) {
    testlib::TempHome home;
    std::string data = QM_TEST_DATA_DIR;
    Result r = RunExe("--data " + data + " --mod " + data + "/mods/example", home);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("\n0 errors, 0 warnings"), std::string::npos) << r.out;
}
