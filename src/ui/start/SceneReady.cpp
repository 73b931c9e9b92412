#include "ui/start/SceneReady.h"

namespace UI {

std::function<void(int scene)>& SceneReady() {
    static std::function<void(int)> ready;
    return ready;
}

std::function<void(int scene, const std::string& why)>& SceneFailed() {
    static std::function<void(int, const std::string&)> failed;
    return failed;
}

}  // namespace UI
