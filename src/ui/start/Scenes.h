#pragma once
// The scenes this folder builds (0 title, 1 transit, 3 mods) and the interface every scene that shows
// windows holds: the canvas "UICanvas" with the loading screen, the templates on "UI", the window root
// "WindowsMgmt" and the KAudio object. The game scene builds its own map view and calls
// BuildInterface for the rest.
#include <functional>

#include "engine/SceneObject.h"

namespace qe {
class App;
}

namespace UI {

struct SceneInterface {
    qe::SceneObject* canvas = nullptr;   // "UICanvas": add the scene's own panels here, before the windows
    qe::SceneObject* windows = nullptr;  // "WindowsMgmt"
    class LoadingScreen* loading = nullptr;
};

// Under root: "UI", "KAudio", the frame-rate component and "UICanvas" holding `content` (built by the
// caller), "WindowsMgmt" and the loading screen (inactive), in that order.
SceneInterface BuildInterface(qe::SceneObject& root, const std::function<void(qe::SceneObject& canvas)>& content);

void BuildTitleScene(qe::SceneObject& root);
void BuildTransitScene(qe::SceneObject& root);
void BuildGameModsScene(qe::SceneObject& root);

// Registers scenes 0, 1 and 3 (and 2 when the game scene is given) and the error window.
void RegisterScenes(qe::App& app);

// The game's scene loader (Game::GameMgmt::SceneLoader) once the scenes are registered.
void LoadAppScene(int scene);

}  // namespace UI
