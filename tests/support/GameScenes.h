#pragma once
// A headless app with the game's real scenes: title 0, transit 1, game 2 and mods 3, as the
// executable registers them. Both libraries and the icon cache are dropped first, so each test
// reads them fresh.
#include <functional>

#include "engine/Geometry.h"
#include "library/KVector.h"
#include "support/HeadlessApp.h"

namespace qmtest {

// `before` runs in the app's set-up ahead of the scenes (for instance to set a preference).
HeadlessApp::Options GameScenes(int firstScene, std::function<void(qe::App&)> before = {});

// The game's scenes from the title menu, with no start configuration left by an earlier test.
HeadlessApp::Options TitleMenuScenes();

// Closes the open windows, newest first, a frame each.
void CloseAllWindows(HeadlessApp& app);

// The screen point (top left, pixels) of a field's centre through the main camera.
qe::Vec2 FieldOnScreen(const Tools::KVector& pos);

}  // namespace qmtest
