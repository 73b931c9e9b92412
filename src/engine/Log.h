#pragma once
// The game's one log: three levels, fanned out to stderr, a log file, an in-memory list
// (for tests and the log console) and any added sinks. Logging never throws.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qe {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    // A sink sees every entry after it is recorded; a sink that throws is ignored.
    static int AddSink(std::function<void(const LogEntry&)> sink);
    static void RemoveSink(int id);

    // The most recent entries, oldest first (at most MaxEntries).
    static std::vector<LogEntry> Entries();
    static void ClearEntries();
    static constexpr size_t MaxEntries = 2000;

    // The log file, opened on the first entry: $XDG_STATE_HOME/quellmark/quellmark.log
    // (the previous run's file is kept as quellmark.previous.log).
    static std::filesystem::path FilePath();
    static void SetStderrEnabled(bool on);
    static void SetFileEnabled(bool on);

    static const char* LevelName(LogLevel level);
};

}  // namespace qe
