/*
 * Answers questions about user, language and time from the environment, the password database and
 * the system clock, and starts the browser as a separate process. The four screen calls share one
 * seam and one mutex, and reach whichever Screen is installed at that moment; with none installed
 * they throw SeamMissing.
 */
#include "engine/Services.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace qe {
namespace {

std::mutex screenMutex;

bool SafeUrl(const std::string& url) {
    if (!(url.starts_with("http://") || url.starts_with("https://"))) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f || c == ' ') return false;
    return url.size() < 4096;
}

}  // namespace

bool Services::OpenUrl(const std::string& url) {
    if (!SafeUrl(url)) {
        Log::Warning("refused to open '" + url + "': only http and https addresses are opened");
        return false;
    }
    char arg0[] = "xdg-open";
    std::string arg1 = url;
    char* argv[] = {arg0, arg1.data(), nullptr};
    pid_t pid = 0;
    // A zero result says only that the process was started, not that a page was opened.
    int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("cannot start xdg-open for " + url);
        return false;
    }
    // Reap it in the background so no zombie is left.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::string Services::SystemLanguage() {
    // The first non-empty variable decides, even when it names no language: LC_ALL=C gives "en"
    // although LANG may be "de_DE.UTF-8". That value alone is read up to the '_' and gives "de".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string lang;
        for (const char* p = value; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p)
            lang += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        if (lang.size() >= 2 && lang.size() <= 3 && lang != "c") return lang;
        return "en";  // "C", "POSIX" and the like
    }
    return "en";
}

std::string Services::LoginName() {
    if (passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "player";
}

std::string Services::Version() { return QM_VERSION; }

std::chrono::system_clock::time_point Services::Now() { return std::chrono::system_clock::now(); }

std::string Services::LocalTimeText(const char* format) {
    std::time_t t = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    ::localtime_r(&t, &local);
    char buffer[128];
    // strftime returns 0 when the text and its terminator do not fit, so an overlong result comes
    // back empty, not cut.
    size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, n);
}

WindowlessScreen& WindowlessScreen::Shared() {
    static WindowlessScreen screen;
    return screen;
}

Seam<Screen>& Services::ScreenSeam() {
    static Seam<Screen> seam("qe::Services::Screen");
    return seam;
}

float Services::ScreenDpi() {
    // Held while the screen answers. std::mutex is not recursive, so a Screen must not call these
    // functions from inside its own methods.
    std::lock_guard lock(screenMutex);
    return ScreenSeam().Get().Dpi();
}

int Services::ScreenWidth() {
    std::lock_guard lock(screenMutex);
    return ScreenSeam().Get().Width();
}

void Services::SetFullscreen(bool on) {
    std::lock_guard lock(screenMutex);
    ScreenSeam().Get().SetFullscreen(on);
}

bool Services::IsFullscreen() {
    std::lock_guard lock(screenMutex);
    return ScreenSeam().Get().IsFullscreen();
}

}  // namespace qe
