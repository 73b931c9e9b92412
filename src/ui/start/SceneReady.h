#pragma once
// Called once a scene takes clicks: the title menu (0) when it stands, the game scene (2) when the
// first turn has started. The game sets nothing here; the screenshot showcase (tools/showcase)
// opens its sample windows and screens through it.
#include <functional>
#include <string>

namespace UI {

std::function<void(int scene)>& SceneReady();

// Called when the game scene (2) could not start its game, with what went wrong; the command line
// uses it so that a scripted start that failed ends with a failure code.
std::function<void(int scene, const std::string& why)>& SceneFailed();

}  // namespace UI
