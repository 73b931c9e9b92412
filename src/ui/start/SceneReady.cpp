#include "ui/start/SceneReady.h"

namespace UI {

std::function<void(int scene)>& SceneReady() {
    static std::function<void(int)> ready;
    return ready;
}

}  // namespace UI
