/*
 * Gives a test its own folders and an empty log, then lets it read back what was logged. A
 * TempHome has to exist before the code under test touches preferences or the log, and Errors and
 * Warnings then copy the texts of one level out of the log shared by the process.
 */
#pragma once
// Helpers of the library tests: a private home for preferences and logs, and the log as data.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Task.h"

namespace testlib {

// Points the XDG folders at a fresh temporary folder for the life of the object.
class TempHome {
  public:
    TempHome() {
        static int counter = 0;
        // Process id and counter make the name unique among living objects; leftovers under the
        // same name are removed first.
        root = std::filesystem::temp_directory_path() /
               ("qm_lib_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            ::setenv(var, (root / var).c_str(), 1);
        // Must follow setenv, so that the preferences are read from the new home.
        qe::Prefs::Reload();
        qe::Log::SetStderrEnabled(false);
        qe::Log::ClearEntries();
    }
    ~TempHome() {
        qe::Prefs::DeleteAll();
        std::error_code ec;
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
};

inline std::vector<std::string> Logged(qe::LogLevel level) {
    std::vector<std::string> out;
    for (auto& e : qe::Log::Entries())
        if (e.level == level) out.push_back(e.text);
    return out;
}
inline std::vector<std::string> Errors() { return Logged(qe::LogLevel::Error); }
inline std::vector<std::string> Warnings() { return Logged(qe::LogLevel::Warning); }
inline bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

inline void Run(qe::Task task) { qe::Task::RunToEnd(task); }

// Creates missing parent folders and replaces an existing file; binary mode keeps line breaks such
// as \r\n exactly as given.
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

}  // namespace testlib
