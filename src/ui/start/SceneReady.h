#pragma once
// Called once a scene takes clicks: the title menu (0) when it stands, the game scene (2) when the
// first turn has started. The game sets nothing here; the screenshot showcase (tools/showcase)
// opens its sample windows and screens through it.
#include <functional>

namespace UI {

std::function<void(int scene)>& SceneReady();

}  // namespace UI
