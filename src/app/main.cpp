// quellmark [--data DIR] [--screenshot FILE.png [--frames N]] [--size WxH] [--version] [--help]
// plus the game's own flags (see app/GameEntry.h).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Compose.h"
#include "app/GameEntry.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "library/CheckData.h"
#include "rules/DataReferences.h"
#include "showcase/Showcase.h"

namespace fs = std::filesystem;

namespace {

// The initial values are what an omitted option leaves in place. Parse fills the flags in game;
// main adds dataDir and screenshot once the folder has been checked.
struct Options {
    fs::path data;
    std::string screenshot;
    int frames = 10;
    int width = 1280, height = 720;
    bool help = false, version = false;
    qm::CommandLine game;
};

void PrintHelp(const std::vector<qm::GameFlag>& gameFlags) {
    std::printf("Usage: quellmark [options]\n"
                "  --data DIR             the built-in data folder\n"
                "  --screenshot FILE.png  draw a few frames offscreen, write the picture, exit\n"
                "  --frames N             frames drawn before the screenshot (default 10)\n"
                "  --size WxH             window size in pixels (default 1280x720)\n"
                "  --version              print the version\n"
                "  --help                 print this help\n"
                "  --check-data [--mod DIR]...  read the data and the mods, print what is wrong, exit\n");
    for (const auto& f : gameFlags) {
        // The name and its value share a column of 22 characters; a longer pair is not cut but
        // pushes its help text to the right.
        std::string left = f.name + (f.valueName.empty() ? "" : " " + f.valueName);
        std::printf("  %-22s %s\n", left.c_str(), f.help.c_str());
    }
}

// Accepts digits only, so "-5" and "+5" fail. At most nine of them, since 999999999 still fits an
// int and stoi cannot overflow. On failure out keeps its value.
bool ParseInt(const std::string& s, int& out) {
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(s);
    return true;
}

// Returns an error message, or "" when the arguments are fine.
std::string Parse(int argc, char** argv, const std::vector<qm::GameFlag>& gameFlags, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // At the end of the line it returns false and leaves i alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--data") {
            if (!value(v) || v.empty()) return "--data needs a folder";
            o.data = v;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return "--screenshot needs a file name";
            o.screenshot = v;
        } else if (a == "--frames") {
            if (!value(v) || !ParseInt(v, o.frames) || o.frames < 1) return "--frames needs a number of at least 1";
        } else if (a == "--size") {
            // For "1280x720" x is 4, which leaves "1280" and "720". A missing value becomes npos
            // and gets the same message. "1280x720x2" fails because "720x2" is not all digits.
            size_t x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), o.width) || !ParseInt(v.substr(x + 1), o.height) ||
                o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384)
                return "--size needs WIDTHxHEIGHT, e.g. 1280x720";
        } else {
            bool known = false;
            for (const auto& f : gameFlags) {
                if (f.name != a) continue;
                known = true;
                if (!f.valueName.empty()) {
                    if (!value(v)) return a + " needs " + f.valueName;
                } else {
                    v.clear();
                }
                // After --mod A --mod B, flags holds B and given holds both in order. A switch is
                // stored with an empty value, as Has looks only at the name.
                o.game.flags[a] = v;
                o.game.given.emplace_back(a, v);
            }
            // A plain word without dashes ends here too.
            if (!known) return "unknown option " + a + " (see --help)";
        }
    }
    return "";
}

// Follows Linux's link to the running program; if that cannot be read, the current folder is used.
fs::path ExeDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path DefaultDataDir() {
#ifdef QM_DEFAULT_DATA_DIR
    // The folder set at build time counts only if it exists on this machine; otherwise it is
    // "data" beside the program. That one is not checked here but in main.
    std::error_code ec;
    if (fs::is_directory(QM_DEFAULT_DATA_DIR, ec)) return QM_DEFAULT_DATA_DIR;
#endif
    return ExeDir() / "data";
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the data check and beforeStart, as both can read libraries.
    qm::Compose();
    // The data check reads its own flags (--data, --mod) and runs without a window.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--check-data")
            return Libraries::RunCheckData(argc, argv, DefaultDataDir().string(), Rules::CheckReferences);

    qm::GameEntry entry = qm::Game();
    // Before Parse and PrintHelp, so that any flags it adds are recognised and listed.
    qm::AddShowcase(entry);
    Options o;
    std::string error = Parse(argc, argv, entry.flags, o);
    // Tested before help and version: --help next to an unknown option prints the error and
    // returns 2.
    if (!error.empty()) {
        std::fprintf(stderr, "quellmark: %s\n", error.c_str());
        return 2;
    }
    if (o.help) {
        PrintHelp(entry.flags);
        return 0;
    }
    if (o.version) {
        std::printf("quellmark %s\n", QM_VERSION);
        return 0;
    }

    fs::path data = o.data.empty() ? DefaultDataDir() : o.data;
    std::error_code ec;
    // With an error code passed in, a path that is missing or cannot be read gives false instead
    // of an exception.
    if (!fs::is_directory(data, ec)) {
        std::fprintf(stderr, "quellmark: data folder %s not found (use --data DIR)\n", data.c_str());
        return 1;
    }
    // Both index files are the least a data folder holds; without them the game would only draw a blank screen.
    for (const char* index : {"system", "game"})
        if (!fs::is_regular_file(data / "Data" / index, ec)) {
            std::fprintf(stderr, "quellmark: %s holds no game data (Data/%s is missing; use --data DIR)\n",
                         data.c_str(), index);
            return 1;
        }
    // From here on the root no longer depends on the working directory.
    data = fs::absolute(data, ec);
    qe::Resources::SetRoot(data);
    o.game.dataDir = data;
    o.game.screenshot = !o.screenshot.empty();
    qe::Log::Info("Quellmark " + std::string(QM_VERSION) + ", data folder " + data.string());

    if (entry.beforeStart) {
        int code = entry.beforeStart(o.game);
        // A code of 0 or more ends the program before a window opens, 0 being a window-less start
        // that went well; -1 goes on.
        if (code >= 0) return code;
    }

    qe::AppOptions options;
    options.backend = qe::AppOptions::BackendKind::Sdl;
    options.window.width = o.width;
    options.window.height = o.height;
    // Replaces all the options set above, which is why the size is passed again.
    if (!o.screenshot.empty()) options = qe::AppOptions::Offscreen(o.width, o.height);
    qe::App& app = qe::App::Get();
    if (!app.Start(options)) {
        std::fprintf(stderr, "quellmark: could not open a window\n");
        return 1;
    }
    int first = entry.registerScenes ? entry.registerScenes(app, o.game) : 0;
    if (!app.HasScene(first)) {
        std::fprintf(stderr, "quellmark: no scene %d to start with\n", first);
        return 1;
    }
    app.LoadSceneNow(first);

    // The callback may be empty, and calling an empty std::function would throw.
    auto failed = [&entry] { return entry.startFailed && entry.startFailed(); };
    if (o.screenshot.empty()) {
        int code = app.Run();
        // A code other than 0 from the run is kept; only a 0 becomes 1 when the game asked for did
        // not start.
        return code == 0 && failed() ? 1 : code;
    }

    app.GetBackend().SetKeepLastFrame(true);
    // With the default of 10, i runs from 0 to 9 and the full redraw is set before frame 9. A quit
    // request ends the loop sooner.
    for (int i = 0; i < o.frames && !app.QuitRequested(); ++i) {
        // The picture is of the last frame, whether or not anything changed in it.
        if (i == o.frames - 1) app.SetDrawOnlyChanges(false);
        app.Frame();
    }
    // Saved before the shutdown but judged after it, so a failed write still closes the app
    // properly.
    bool saved = app.SaveScreenshot(o.screenshot);
    app.Shutdown();
    if (!saved) {
        std::fprintf(stderr, "quellmark: could not write %s\n", o.screenshot.c_str());
        return 1;
    }
    std::printf("%s\n", o.screenshot.c_str());
    // The picture may be written and the exit code still be 1, if the game behind it could not
    // start.
    return failed() ? 1 : 0;
}
