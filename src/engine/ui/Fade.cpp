/*
 * Lets a tween write the alpha of an image's colour or of a canvas group, looking the widget up
 * through its handle at each step. Once the widget is gone a step writes nothing, but the tween
 * itself is not cancelled.
 */
#include "engine/ui/Fade.h"

#include "engine/Handle.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace qe::ui {

int FadeAlpha(Image& image, float from, float to, float seconds, std::function<void()> onEnd) {
    Handle<Image> target(&image);
    return Tweens::Fade(
        [target](float a) {
            if (Image* i = target.Get()) i->color.a = a;
        },
        from, to, seconds, std::move(onEnd));
}

int FadeAlpha(CanvasGroup& group, float from, float to, float seconds, std::function<void()> onEnd) {
    Handle<CanvasGroup> target(&group);
    return Tweens::Fade(
        [target](float a) {
            if (CanvasGroup* g = target.Get()) g->alpha = a;
        },
        from, to, seconds, std::move(onEnd));
}

}  // namespace qe::ui
