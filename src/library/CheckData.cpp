#include "library/CheckData.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/ReadContext.h"

namespace Libraries {

namespace {

// Control bytes of ids and values are printed as \xNN, so that every finding stays one readable line.
std::string Escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// "<path>:<line>: ": the text begins with the file and line it is about.
bool NamesItsPlace(const std::string& text) {
    size_t colon = text.find(": ");
    if (colon == std::string::npos) return false;
    size_t num = text.rfind(':', colon - 1);
    if (num == std::string::npos || num == 0 || num + 1 == colon) return false;
    for (size_t i = num + 1; i < colon; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return text.find(' ') > num;  // the path holds no blank before the line
}

void PrintLibrary(const LBase& lib) {
    std::printf("%s: %d records\n", lib.file.c_str(), lib.Records());
    for (auto& [key, mgmt] : lib.mgmts) std::printf("  %s: %d\n", key.c_str(), mgmt->Length());
}

}  // namespace

int RunCheckData(int argc, char** argv, const std::string& defaultDataDir, const ReferenceCheck& check) {
    std::string dataDir = defaultDataDir;
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--data") == 0 && hasValue)
            dataDir = argv[++i];
        else if (std::strcmp(argv[i], "--mod") == 0 && hasValue)
            LBase::CommandLineMods().push_back(argv[++i]);
        else if (std::strcmp(argv[i], "--mod") == 0 || std::strcmp(argv[i], "--data") == 0) {
            std::fprintf(stderr, "%s needs a folder\n", argv[i]);
            return 2;
        }
    }
    qe::Resources::SetRoot(dataDir);
    qe::Log::SetStderrEnabled(false);

    int errors = 0, warnings = 0;
    int sink = qe::Log::AddSink([&](const qe::LogEntry& e) {
        if (e.level == qe::LogLevel::Info) return;
        (e.level == qe::LogLevel::Error ? errors : warnings)++;
        std::string where = ReadContext::Where();
        // Messages that name their place themselves ("<file>:<line>: ...", an INI file's error read
        // through its index line) are not prefixed with a second one.
        std::string text = e.text;
        if (!where.empty() && text.rfind(where + ": ", 0) == 0 && NamesItsPlace(text.substr(where.size() + 2)))
            text.erase(0, where.size() + 2);
        if (!where.empty() && text.rfind(where, 0) != 0 && !NamesItsPlace(text))
            where += ": ";
        else
            where.clear();
        std::printf("%s: %s\n", qe::Log::LevelName(e.level), Escaped(where + text).c_str());
    });
    std::vector<ReadCell> cells;
    std::optional<qe::ScopedSeam<void(const ReadCellView&)>> watching;
    watching.emplace(CellWatcher(), [&](const ReadCellView& cell) { cells.push_back(cell.Keep()); });

    try {
        LClass::Init();
        qe::Task system = LSys::Init(nullptr);
        qe::Task::RunToEnd(system);
        qe::Task game = L::Init();
        qe::Task::RunToEnd(game);
    } catch (const std::exception& e) {
        qe::Log::Error(std::string("The reading stopped: ") + e.what());
    }
    watching.reset();
    ReadContext::Clear();
    // A mod the check is asked about must change something: a folder of which nothing is read (no index
    // file, or an index naming no file that reads) would otherwise pass with a warning.
    for (auto& folder : LBase::CommandLineMods()) {
        std::string inside = (folder / "").string();
        bool read =
            std::any_of(cells.begin(), cells.end(), [&](const ReadCell& c) { return c.file.rfind(inside, 0) == 0; });
        if (read) continue;
        std::error_code ec;
        bool index =
            std::filesystem::exists(folder / "system.txt", ec) || std::filesystem::exists(folder / "game.txt", ec);
        qe::Log::Error("Mod " + folder.string() + ": nothing of it is read, " +
                       (index ? std::string("as its index files name no data file that reads")
                              : std::string("as it has neither system.txt nor game.txt")));
    }
    if (check) {
        try {
            check(cells);
        } catch (const std::exception& e) {
            ReadContext::Clear();
            qe::Log::Error(std::string("The check stopped: ") + e.what());
        }
    }
    qe::Log::RemoveSink(sink);

    if (LSys::tem) PrintLibrary(*LSys::tem);
    if (L::b) PrintLibrary(*L::b);
    std::printf("%d errors, %d warnings\n", errors, warnings);
    std::fflush(stdout);
    return errors > 0 ? 1 : 0;
}

}  // namespace Libraries
