#pragma once
// Scene 3: the installed mods, each with a checkbox for its enabled flag, and "Back" to scene 0.
#include "engine/SceneObject.h"

namespace qe::ui {

// Fills `root` (the scene's root object); register it as the factory of scene 3.
void BuildModsScene(SceneObject& root);

// The canvas scale for a screen: 2 on wide (>= 1920 px) or dense (> 160 dpi) screens, 1 otherwise.
float AutoScale(int screenWidthPx, float dpi);

}  // namespace qe::ui
