#include "engine/Log.h"

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>

#include "engine/Paths.h"

namespace qe {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> entries;
    std::map<int, std::function<void(const LogEntry&)>> sinks;
    int nextSink = 1;
    bool toStderr = true;
    bool toFile = true;
    bool fileTried = false;
    std::FILE* file = nullptr;
};

LogState& State() {
    // Never destroyed: objects torn down at exit (scenes, sequences) may still call in.
    static LogState* state = new LogState;
    return *state;
}

// Called with the mutex held. A failure to open the file is reported once on stderr, then ignored.
void WriteToFile(LogState& s, const LogEntry& entry) {
    if (!s.toFile) return;
    if (!s.fileTried) {
        s.fileTried = true;
        try {
            std::filesystem::path path = Log::FilePath();
            // The previous run's log is kept: after a crash it is the one worth reading.
            std::filesystem::path previous = path;
            previous.replace_filename("quellmark.previous.log");
            std::error_code ec;
            std::filesystem::rename(path, previous, ec);
            s.file = std::fopen(path.c_str(), "w");
            if (!s.file && s.toStderr) std::fprintf(stderr, "[warning] cannot open log file %s\n", path.c_str());
        } catch (...) {
            s.file = nullptr;
        }
    }
    if (s.file) {
        std::fprintf(s.file, "[%s] %s\n", Log::LevelName(entry.level), entry.text.c_str());
        std::fflush(s.file);
    }
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
    try {
        LogState& s = State();
        LogEntry entry{level, text};
        std::vector<std::function<void(const LogEntry&)>> sinks;
        {
            std::lock_guard lock(s.mutex);
            s.entries.push_back(entry);
            while (s.entries.size() > MaxEntries) s.entries.pop_front();
            if (s.toStderr) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
            WriteToFile(s, entry);
            for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
        }
        // Outside the lock, so a sink may log or remove itself.
        for (auto& sink : sinks) {
            try {
                sink(entry);
            } catch (...) {
            }
        }
    } catch (...) {
        // Out of memory or similar: losing a log line is better than losing the game.
    }
}

int Log::AddSink(std::function<void(const LogEntry&)> sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

std::vector<LogEntry> Log::Entries() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.entries.begin(), s.entries.end()};
}

void Log::ClearEntries() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
}

std::filesystem::path Log::FilePath() { return Paths::StateDir() / "quellmark.log"; }

void Log::SetStderrEnabled(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

void Log::SetFileEnabled(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toFile = on;
    if (!on && s.file) {
        std::fclose(s.file);
        s.file = nullptr;
        s.fileTried = false;
    }
}

}  // namespace qe
