#pragma once
// Called once a scene takes clicks: the title menu (0) when it stands, the game scene (2) when the
// first turn has started. The game itself watches nothing (UnwatchedReady); the screenshot showcase
// (tools/showcase) opens its sample windows and screens through it.
#include <string>

#include "engine/Seam.h"

namespace UI {

qe::Seam<void(int scene)>& SceneReady();

// Called when the game scene (2) could not start its game, with what went wrong; the command line
// uses it so that a scripted start that failed ends with a failure code.
qe::Seam<void(int scene, const std::string& why)>& SceneFailed();

// What qm::Compose installs: a game that is played, not scripted, only shows the scene (and, when
// it failed, the error window the scene opens).
void UnwatchedReady(int scene);
void UnwatchedFailure(int scene, const std::string& why);

}  // namespace UI
