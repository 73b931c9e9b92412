#pragma once
// The SDL2 backend: a window with an accelerated (or software) renderer, SDL_image textures,
// SDL_ttf text from the data folder's fonts, SDL_mixer music and effects. No SDL types leak out.
#include <memory>

#include "engine/Backend.h"

namespace qe {

struct SdlOptions {
    bool offscreen = false;         // the offscreen video driver: no window on screen
    bool softwareRenderer = false;  // SDL's software renderer
    bool audio = true;              // open the mixer (skipped quietly when no device exists)
};

std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options);

}  // namespace qe
