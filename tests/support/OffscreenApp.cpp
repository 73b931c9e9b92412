/*
 * Resets any earlier app before starting, and asks to keep frames only once the start succeeded.
 */
#include "OffscreenApp.h"

namespace qmtest {

qe::App* StartOffscreenApp(int width, int height) {
    qe::App::Reset();
    qe::App& app = qe::App::Get();
    if (!app.Start(qe::AppOptions::Offscreen(width, height))) return nullptr;
    app.GetBackend().SetKeepLastFrame(true);
    return &app;
}

}  // namespace qmtest
