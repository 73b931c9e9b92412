#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Files.h"
#include "engine/Services.h"

namespace {
namespace fs = std::filesystem;

TEST(ServicesTest, SystemLanguageFromEnvironment) {
    // Values of LC_ALL, LC_MESSAGES and LANG, then the language expected. The first one set wins,
    // so pt_BR beats fr_FR and en_US; C, POSIX and nothing at all give "en".
    const std::vector<std::tuple<const char*, const char*, const char*, std::string>> cases = {
        {nullptr, nullptr, "en_US.UTF-8", "en"}, {nullptr, nullptr, "de_DE", "de"},
        {nullptr, nullptr, "C.UTF-8", "en"},     {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, "en"},       {nullptr, "fr_FR.UTF-8", "en_US", "fr"},
        {"pt_BR", "fr_FR", "en_US", "pt"},
    };
    for (const auto& [all, messages, lang, expected] : cases) {
        // A null has to remove the variable, as one left from the previous row would change the
        // result.
        auto set = [](const char* var, const char* v) { v ? setenv(var, v, 1) : unsetenv(var); };
        set("LC_ALL", all);
        set("LC_MESSAGES", messages);
        set("LANG", lang);
        EXPECT_EQ(qe::Services::SystemLanguage(), expected) << (lang ? lang : "(none)");
    }
}

TEST(ServicesTest, ProductFactsAndScreenHooks) {
    EXPECT_EQ(qe::Services::Product(), "Quellmark");
    EXPECT_EQ(qe::Services::Platform(), "linux");
    EXPECT_EQ(qe::Services::Version(), QM_VERSION);
    EXPECT_FALSE(qe::Services::LoginName().empty());
    EXPECT_EQ(qe::Services::LocalTimeText("%Y").size(), 4u);

    // What the hooks answer while no screen is installed.
    EXPECT_EQ(qe::Services::ScreenDpi(), 96.0f);
    EXPECT_EQ(qe::Services::ScreenWidth(), 1280);
    qe::Services::SetFullscreen(true);
    EXPECT_TRUE(qe::Services::IsFullscreen());
    struct Wide final : qe::Screen {
        // Starts false although fullscreen was just switched on, so the check below shows that the
        // answer comes from this screen.
        bool full = false;
        float Dpi() override { return 200.0f; }
        int Width() override { return 2560; }
        void SetFullscreen(bool on) override { full = on; }
        bool IsFullscreen() override { return full; }
    } wide;
    {
        // Holds a pointer to wide for this block only; afterwards the width is 1280 again.
        qe::ScopedSeam screen(qe::Services::ScreenSeam(), &wide);
        EXPECT_EQ(qe::Services::ScreenDpi(), 200.0f);
        EXPECT_EQ(qe::Services::ScreenWidth(), 2560);
        EXPECT_FALSE(qe::Services::IsFullscreen());
        qe::Services::SetFullscreen(true);
        EXPECT_TRUE(wide.full);
    }
    EXPECT_EQ(qe::Services::ScreenWidth(), 1280);
    qe::Services::SetFullscreen(false);
}

TEST(ServicesTest, OpenUrlPassesOneArgumentToXdgOpen) {
    std::string tmpl = (fs::temp_directory_path() / "qm-open-XXXXXX").string();
    fs::path dir = ::mkdtemp(tmpl.data());
    setenv("XDG_STATE_HOME", dir.c_str(), 1);
    fs::path out = dir / "args";
    {
        // Writes the number of arguments and then each one, all ended by a bar. The mv at the end
        // makes the file appear complete, so the waiting loop cannot read half of it. The block
        // closes the script first, because Linux will not run a file that is still open for
        // writing.
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " << (dir / "args.tmp").string() << "\nmv "
               << (dir / "args.tmp").string() << " " << out.string() << "\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Placed first, so the script is found before a real xdg-open.
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    std::string url = "https://example.org/a b;$(touch x)&c='d'";
    EXPECT_FALSE(qe::Services::OpenUrl(url)) << "a space is no part of an address";
    // A shell would split this at the semicolon and run touch. One unchanged argument and no file
    // x show that none was involved.
    url = "https://example.org/a;$(touch${IFS}x)&c='d'";
    EXPECT_TRUE(qe::Services::OpenUrl(url));
    // OpenUrl may return before the script is done, so wait up to 500 * 10 ms = 5 seconds.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(qe::Files::ReadText(out), "1|" + url + "|");
    EXPECT_FALSE(fs::exists(fs::current_path() / "x"));

    for (std::string bad : {"file:///etc/passwd", "--help", "javascript:alert(1)", "https://a\nb", ""})
        EXPECT_FALSE(qe::Services::OpenUrl(bad)) << bad;
    setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(dir);
}

}  // namespace
