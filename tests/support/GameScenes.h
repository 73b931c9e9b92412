#pragma once
// A headless app with the game's real scenes: title 0, transit 1, game 2 and mods 3, as the
// executable registers them. Both libraries and the icon cache are dropped first, so each test
// reads them fresh.
#include <functional>

#include "support/HeadlessApp.h"

namespace qmtest {

// `before` runs in the app's set-up ahead of the scenes (for instance to set a preference).
HeadlessApp::Options GameScenes(int firstScene, std::function<void(qe::App&)> before = {});

}  // namespace qmtest
