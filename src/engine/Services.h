#pragma once
// What the game asks of the platform outside the scene: browser, language, user, product facts,
// clock and screen. The screen calls are hooks the SDL backend fills in; tests and headless runs
// get the defaults (96 dpi, 1280 pixels wide, windowed).
#include <chrono>
#include <functional>
#include <string>

namespace qe {

struct ScreenHooks {
    std::function<float()> dpi;
    std::function<int()> width;
    std::function<void(bool)> setFullscreen;
    std::function<bool()> isFullscreen;
};

class Services {
  public:
    // Opens an http:// or https:// address in the browser through xdg-open (no shell involved).
    // Anything else is refused, since xdg-open would also open local files and programs.
    static bool OpenUrl(const std::string& url);
    // Two-letter language of the environment (LC_ALL, LC_MESSAGES, LANG), "en" when unknown.
    static std::string SystemLanguage();
    static std::string LoginName();
    static std::string Version();
    static std::string Platform() { return "linux"; }
    static std::string Product() { return "Quellmark"; }
    static std::string Company() { return "Quellmark"; }
    static std::chrono::system_clock::time_point Now();
    // Local time as text, strftime format.
    static std::string LocalTimeText(const char* format = "%Y-%m-%d %H:%M");

    static float ScreenDpi();
    static int ScreenWidth();
    static void SetFullscreen(bool on);
    static bool IsFullscreen();
    // Unset members keep the defaults.
    static void SetScreenHooks(ScreenHooks hooks);
};

}  // namespace qe
