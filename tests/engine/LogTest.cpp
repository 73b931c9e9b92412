/*
 * Checks where a logged line ends up: the entries kept in memory, the registered sinks and the log
 * file. The fixture sends the file to a folder of its own by setting XDG_STATE_HOME and reopening
 * the log. The log is shared by the whole process, so sinks, stderr output and the environment
 * variable are put back after use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/Log.h"

namespace {

struct LogTest : ::testing::Test {
    std::filesystem::path dir;
    // Stays empty when the variable was not set, so TearDown knows whether to restore it or to
    // unset it.
    std::optional<std::string> oldState;
    void SetUp() override {
        if (const char* old = std::getenv("XDG_STATE_HOME")) oldState = old;
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("qm-logtest-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        setenv("XDG_STATE_HOME", dir.c_str(), 1);
        // The log file is opened once a process: reopen it here so it lands in this test's folder,
        // not in one an earlier test chose (or already removed).
        qe::Log::SetFileEnabled(false);
        qe::Log::SetFileEnabled(true);
        qe::Log::ClearEntries();
    }
    void TearDown() override {
        // The order matters: the file is closed before its folder is removed, and the variable is
        // restored before the log is opened again, so the new file does not land in the deleted
        // folder.
        qe::Log::SetFileEnabled(false);
        std::filesystem::remove_all(dir);
        if (oldState)
            setenv("XDG_STATE_HOME", oldState->c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
        qe::Log::SetFileEnabled(true);
    }
};

TEST_F(LogTest, EntriesSinksAndFile) {
    std::vector<qe::LogEntry> seen;
    int id = qe::Log::AddSink([&](const qe::LogEntry& e) { seen.push_back(e); });
    // Throws an int, which a handler for std::exception would not catch. Logging must survive it
    // and still reach the sink registered after this one.
    int thrower = qe::Log::AddSink([](const qe::LogEntry&) { throw 1; });
    // A sink that logs itself must not dead-lock.
    int nested = qe::Log::AddSink([](const qe::LogEntry& e) {
        if (e.text == "recurse") qe::Log::Info("inner");
    });
    qe::Log::Info("hello");
    qe::Log::Warning("careful");
    qe::Log::Error("recurse");
    qe::Log::RemoveSink(id);
    qe::Log::RemoveSink(thrower);
    qe::Log::RemoveSink(nested);
    qe::Log::Info("after");

    // The four are "hello", "careful", "recurse" and the "inner" that the nested sink logged;
    // "after" came when the sinks were gone. The entries in memory include it, which makes five.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].level, qe::LogLevel::Info);
    EXPECT_EQ(seen[1].level, qe::LogLevel::Warning);
    EXPECT_EQ(seen[2].text, "recurse");
    EXPECT_EQ(seen[3].text, "inner");
    auto entries = qe::Log::Entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries.back().text, "after");

    EXPECT_EQ(qe::Log::FilePath().parent_path(), dir / "quellmark");
    // Read while the log still has the file open, so the lines must already have been flushed.
    std::ifstream in(qe::Log::FilePath());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[warning] careful"), std::string::npos);
    EXPECT_NE(text.str().find("[info] after"), std::string::npos);

    qe::Log::ClearEntries();
    EXPECT_TRUE(qe::Log::Entries().empty());
}

TEST_F(LogTest, ReopeningKeepsThePreviousRunsFile) {
    qe::Log::Info("first run");
    // Closing and reopening within one process acts like a second start: the old file becomes
    // quellmark.previous.log and a new one begins.
    qe::Log::SetFileEnabled(false);
    qe::Log::SetFileEnabled(true);
    qe::Log::Info("second run");
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    EXPECT_NE(read(dir / "quellmark" / "quellmark.previous.log").find("first run"), std::string::npos);
    std::string current = read(qe::Log::FilePath());
    EXPECT_NE(current.find("second run"), std::string::npos);
    EXPECT_EQ(current.find("first run"), std::string::npos);
}

TEST_F(LogTest, EntriesAreBounded) {
    qe::Log::SetStderrEnabled(false);
    for (size_t i = 0; i < qe::Log::MaxEntries + 10; ++i) qe::Log::Info(std::to_string(i));
    qe::Log::SetStderrEnabled(true);
    auto entries = qe::Log::Entries();
    ASSERT_EQ(entries.size(), qe::Log::MaxEntries);
    // The messages run from 0 to MaxEntries + 9, so the ten oldest, 0 to 9, have been dropped.
    EXPECT_EQ(entries.front().text, "10");
    EXPECT_EQ(entries.back().text, std::to_string(qe::Log::MaxEntries + 9));
}

}  // namespace
