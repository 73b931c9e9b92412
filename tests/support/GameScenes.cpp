#include "support/GameScenes.h"

#include "library/L.h"
#include "library/LSys.h"
#include "ui/map/GameSceneBuilder.h"
#include "ui/start/Scenes.h"
#include "ui/start/SpriteHelper.h"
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
        Game::GameMgmt::loadScene = [](int index) { qe::App::Get().LoadScene(index); };
    };
    o.firstScene = firstScene;
    return o;
}

}  // namespace qmtest
