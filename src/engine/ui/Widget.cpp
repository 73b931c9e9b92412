/*
 * Withdraws a widget from the UI system when it is destroyed, and finds or adds its rectangle on
 * demand.
 */
#include "engine/ui/Widget.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace qe::ui {

void Widget::OnDestroy() { UiSystem::Get().Forget(this); }

RectTransform& Widget::Bounds() {
    if (auto* rt = Object().GetComponent<RectTransform>()) return *rt;
    return Object().AddComponent<RectTransform>();
}

std::string Widget::Describe() const { return "\"" + Object().Name() + "\""; }

}  // namespace qe::ui
