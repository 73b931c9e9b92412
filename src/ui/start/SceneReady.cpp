/*
 * Holds two seams, each created on first call and shared from then on, that announce a scene as
 * usable or failed.
 */
#include "ui/start/SceneReady.h"

namespace UI {

qe::Seam<void(int scene)>& SceneReady() {
    static qe::Seam<void(int)> seam("UI::SceneReady");
    return seam;
}

qe::Seam<void(int scene, const std::string& why)>& SceneFailed() {
    static qe::Seam<void(int, const std::string&)> seam("UI::SceneFailed");
    return seam;
}

void UnwatchedReady(int) {}
void UnwatchedFailure(int, const std::string&) {}

}  // namespace UI
