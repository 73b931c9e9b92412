#include "engine/ui/Layout.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Tree.h"

namespace qe::ui {

float StackContentHeight(SceneObject& stack) {
    float sum = 0;
    for (SceneObject* c : ChildrenOf(stack))
        if (IsShown(*c))
            if (auto* rt = c->GetComponent<RectTransform>()) sum += rt->rect.h;
    return sum;
}

}  // namespace qe::ui
