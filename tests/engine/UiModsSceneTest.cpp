#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/App.h"
#include "engine/ModHost.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/ui/ModsScene.h"
#include "engine/ui/Toggle.h"
#include "support/UiDriver.h"

namespace {

namespace fs = std::filesystem;
using namespace qe::ui;

TEST(UiModsScene, ListsInstalledModsTogglesTheirFlagsAndGoesBack) {
    std::string tmpl = (fs::temp_directory_path() / "qm-modscene-XXXXXX").string();
    fs::path dir = ::mkdtemp(tmpl.data());
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) setenv(var, dir.c_str(), 1);
    qe::Prefs::Reload();
    for (const char* name : {"Northern Kingdoms", "more-rivers"}) fs::create_directories(qe::Paths::ModsDir() / name);
    qe::ModHost::SetEnabled("more-rivers", true);

    qe::App::Reset();
    qe::App& app = qe::App::Get();
    int titleBuilt = 0;
    app.RegisterScene(0, [&](qe::SceneObject&) { ++titleBuilt; });
    app.RegisterScene(3, BuildModsScene);
    app.LoadSceneNow(3);
    UiDriver driver;

    qe::SceneObject* north = driver.Find("Northern Kingdoms");
    qe::SceneObject* rivers = driver.Find("more-rivers");
    ASSERT_TRUE(north && rivers) << ::testing::PrintToString(driver.Texts());
    EXPECT_FALSE(north->GetComponent<Toggle>()->IsOn());
    EXPECT_TRUE(rivers->GetComponent<Toggle>()->IsOn());

    ASSERT_TRUE(driver.Click(*north));
    ASSERT_TRUE(driver.Click(*rivers));
    qe::Prefs::Reload();  // stored at once
    EXPECT_TRUE(qe::ModHost::IsEnabled("Northern Kingdoms"));
    EXPECT_FALSE(qe::ModHost::IsEnabled("more-rivers"));

    ASSERT_TRUE(driver.Click("Back"));
    app.Frame();
    EXPECT_EQ(app.SceneIndex(), 0);
    EXPECT_EQ(titleBuilt, 1);
    EXPECT_EQ(driver.Find("Back"), nullptr);

    qe::App::Reset();
    fs::remove_all(dir);
    qe::Prefs::Reload();
}

}  // namespace
