#include "OffscreenApp.h"

namespace qmtest {

qe::App* StartOffscreenApp(int width, int height) {
    qe::App::Reset();
    qe::AppOptions options;
    options.backend = qe::AppOptions::BackendKind::Sdl;
    options.offscreen = true;
    options.softwareRenderer = true;
    options.audio = false;
    options.window.width = width;
    options.window.height = height;
    qe::App& app = qe::App::Get();
    if (!app.Start(options)) return nullptr;
    app.GetBackend().SetKeepLastFrame(true);
    return &app;
}

}  // namespace qmtest
