/*
 * Keeps the window seam in a function-local static, built on first use, and resolves it on each
 * Get.
 */
#include "world/ElementWindows.h"

namespace Game {

qe::Seam<IElementWindows>& ElementWindows::Seam() {
    static qe::Seam<IElementWindows> seam("Game::ElementWindows");
    return seam;
}

IElementWindows& ElementWindows::Get() { return Seam().Get(); }

}  // namespace Game
