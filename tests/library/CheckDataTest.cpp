#include <gtest/gtest.h>


#include "LibTestSupport.h"
#include "support/RunExe.h"

namespace {

using Result = qmtest::ExeRun;

Result RunExe(const std::string& args, const testlib::TempHome& home) {
    return qmtest::RunQuellmark("--check-data " + args, home.root);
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
