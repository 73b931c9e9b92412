#pragma once
// The game scene on an endless game of two players on the built-in island, optionally in debug mode.
#include "app/WorldEntry.h"
#include "engine/Prefs.h"
#include "engine/TileMap.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tree.h"
#include "library/L.h"
#include "library/LSys.h"
#include "support/GameScenes.h"
#include "support/HeadlessApp.h"
#include "support/UiDriver.h"
#include "ui/map/GameSceneBuilder.h"
#include "ui/map/OnMapUI.h"
#include "ui/start/Scenes.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/WindowsMgmt.h"
#include "world/GameMgmt.h"

namespace uitest {

inline qmtest::HeadlessApp::Options Endless(bool debug) {
    qmtest::HeadlessApp::Options o =
        qmtest::GameScenes(2, [debug](qe::App&) { qe::Prefs::SetString("debug", debug ? "True" : "False"); });
    Game::GameMgmt::startConfig = Game::TwoPlayerEndless("island", "Endless game");
    return o;
}

inline bool RunToGame(qmtest::HeadlessApp& app) {
    if (!app.RunUntil([] { return UI::GameScene::Get() && UI::GameScene::Get()->Ready(); }, 5000)) return false;
    while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app.Frames(1);
    return true;
}

// Clicks the hot-seat cover that waits for the next player ("Start turn for ..."); false when none
// comes within the frames.
inline bool HandOver(qmtest::HeadlessApp& app, qe::ui::UiDriver& driver, int maxFrames = 2000) {
    qe::SceneObject* cover = nullptr;
    app.RunUntil(
        [&] {
            for (auto& t : driver.Texts())
                if (t.rfind("Start turn for ", 0) == 0) cover = driver.Find(t);
            return cover != nullptr;
        },
        maxFrames);
    return cover && driver.Click(*cover);
}

// True while a fog layer of the player is on screen.
inline bool FogShown(int playerId) {
    for (auto* map : qe::App::Get().Root().GetComponentsInChildren<qe::TileMap>(true))
        if (map->Object().Name() == "Fog of war " + std::to_string(playerId) && map->Object().Shown()) return true;
    return false;
}

// The hover labels of the top bar's game buttons, and the button showing label.
inline std::vector<std::string> TopLabels(qmtest::HeadlessApp& app, qe::ui::UiDriver& driver,
                                          const std::string& label = "", qe::SceneObject** found = nullptr) {
    std::vector<std::string> out;
    auto* ui = UI::OnMapUI::Get();
    for (qe::SceneObject* b : qe::ui::ChildrenOf(*ui->menuButton)) {
        driver.MoveTo(driver.CenterOf(*b));
        app.Frames(1);
        out.push_back(ui->menuButtonText->Value());
        if (found && out.back().rfind(label, 0) == 0) *found = b;
    }
    return out;
}

}  // namespace uitest
