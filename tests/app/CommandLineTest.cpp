#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

TEST(CommandLine, VersionPrintsTheVersion) {
    std::string out;
    FILE* p = popen((std::string(QM_EXE) + " --version").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    EXPECT_EQ(pclose(p), 0);
    EXPECT_NE(out.find(QM_VERSION), std::string::npos);
}
