#pragma once
// Fades for widgets through the engine's tweens. The widget is held weakly: destroying it while the
// fade runs is safe.
#include <functional>

namespace qe::ui {

class Image;
class CanvasGroup;

// Tween id (qe::Tweens::Cancel stops it).
int FadeAlpha(Image& image, float from, float to, float seconds, std::function<void()> onEnd = {});
int FadeAlpha(CanvasGroup& group, float from, float to, float seconds, std::function<void()> onEnd = {});

}  // namespace qe::ui
