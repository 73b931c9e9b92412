/*
 * Lists mod folders and switches them on and off by name, with the flags kept in the preferences.
 * All paths lead into one temporary directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/ModHost.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"

namespace {
namespace fs = std::filesystem;

TEST(ServicesModHostTest, EnabledModsAreInstalledEnabledFoldersInNameOrder) {
    std::string tmpl = (fs::temp_directory_path() / "qm-mods-XXXXXX").string();
    fs::path dir = ::mkdtemp(tmpl.data());
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) setenv(var, dir.c_str(), 1);
    // Preferences are held in memory, so they are read anew once the variables point elsewhere.
    qe::Prefs::Reload();
    fs::path mods = qe::Paths::ModsDir();
    EXPECT_EQ(mods, dir / "quellmark" / "mods");
    for (const char* name : {"zeta", "Alpha", "beta"}) fs::create_directories(mods / name);
    std::ofstream(mods / "loose.txt") << "not a mod";

    // Created in another order, and the loose file is left out because only folders count.
    EXPECT_EQ(qe::ModHost::InstalledMods(), (std::vector<fs::path>{mods / "Alpha", mods / "beta", mods / "zeta"}));
    // An installed mod is off until it is switched on.
    EXPECT_TRUE(qe::ModHost::EnabledMods().empty());
    qe::ModHost::SetEnabled("zeta", true);
    qe::ModHost::SetEnabled("Alpha", true);
    qe::ModHost::SetEnabled("gone", true);  // enabled but not installed: not listed
    qe::ModHost::SetEnabled("beta", false);
    EXPECT_EQ(qe::Prefs::GetInt("mod.zeta.enabled"), 1);

    qe::Prefs::Reload();  // the flags were saved
    EXPECT_TRUE(qe::ModHost::IsEnabled("zeta"));
    EXPECT_FALSE(qe::ModHost::IsEnabled("beta"));
    EXPECT_EQ(qe::ModHost::EnabledMods(), (std::vector<fs::path>{mods / "Alpha", mods / "zeta"}));
    fs::remove_all(dir);
    // Drops the flags still in memory, so later tests do not see them.
    qe::Prefs::Reload();
}

}  // namespace
