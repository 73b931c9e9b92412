#pragma once
// What the game asks of the platform outside the scene: browser, language, user, product facts,
// clock and screen. The screen is the started app's backend; before and after it, WindowlessScreen.
#include <chrono>
#include <string>

#include "engine/Seam.h"

namespace qe {

class Screen {
  public:
    virtual ~Screen() = default;
    virtual float Dpi() = 0;
    virtual int Width() = 0;
    virtual void SetFullscreen(bool on) = 0;
    virtual bool IsFullscreen() = 0;
};

// The screen without a window (qm::Compose installs it, App::Shutdown and App::Reset put it back):
// 96 dpi, 1280 pixels wide, and fullscreen only as a remembered wish.
class WindowlessScreen final : public Screen {
  public:
    static WindowlessScreen& Shared();
    float Dpi() override { return 96.0f; }
    int Width() override { return 1280; }
    void SetFullscreen(bool on) override { fullscreen_ = on; }
    bool IsFullscreen() override { return fullscreen_; }

  private:
    bool fullscreen_ = false;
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
    static Seam<Screen>& ScreenSeam();
};

}  // namespace qe
