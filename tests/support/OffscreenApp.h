#pragma once
// The real SDL renderer drawing offscreen in software, for tests that write a picture to judge by eye.
#include "engine/App.h"

namespace qmtest {

// Resets the app and starts it offscreen at the given size, keeping the last frame for reading back.
// Returns nullptr when the machine has no offscreen video driver (the caller skips).
qe::App* StartOffscreenApp(int width, int height);

}  // namespace qmtest
