/*
 * Prepares the options from which a HeadlessApp starts with the game's scenes. Global state is
 * dropped at once, when the options are made, while the scenes are registered later, inside the
 * app's set-up.
 */
#include "support/GameScenes.h"

#include "engine/App.h"
#include "engine/Camera.h"
#include "library/L.h"
#include "library/LSys.h"
#include "ui/map/GameSceneBuilder.h"
#include "ui/start/Scenes.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/WindowsMgmt.h"
#include "world/GameMgmt.h"

namespace qmtest {

HeadlessApp::Options GameScenes(int firstScene, std::function<void(qe::App&)> before) {
    Libraries::L::b.reset();
    Libraries::LSys::tem.reset();
    UI::SpriteHelper::ClearCacheForTests();
    HeadlessApp::Options o;
    o.setup = [before](qe::App& app) {
        if (before) before(app);
        UI::RegisterScenes(app);
        app.RegisterScene(2, UI::GameSceneBuilder::Build);
        // Exchanged for good here; the HeadlessApp that runs this set-up puts the earlier loader
        // back when it ends.
        Game::GameMgmt::SceneLoader().Exchange(UI::LoadAppScene);
    };
    o.firstScene = firstScene;
    return o;
}

HeadlessApp::Options TitleMenuScenes() {
    Game::GameMgmt::startConfig.reset();
    return GameScenes(0);
}

void CloseAllWindows(HeadlessApp& app) {
    while (UI::WindowsMgmt::self && UI::WindowsMgmt::self->CloseNewest()) app.Frames(1);
}

qe::Vec2 FieldOnScreen(const Tools::KVector& pos) {
    qe::Camera* cam = qe::App::Get().MainCamera();
    // Half a field is added to reach the centre: field (3, 4) gives the world point (3.5, 4.5).
    return cam->WorldToScreen({pos.x + 0.5f, pos.y + 0.5f});
}

}  // namespace qmtest
