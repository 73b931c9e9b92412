/*
 * Makes the plain window from the panelWindow template and fits its height to its content. Create
 * sets up the panel the caller fills, and AddClose puts its button into that same panel, so it
 * belongs after the other content. Finish measures the panel, sizes the frame and shows the
 * window; FitLabels then corrects labels whose wrapped text needs more room. FitLabels must come
 * last, because it adds to the heights Finish has set.
 */
#include "ui/windows/WindowPanelBuilder.h"

#include <algorithm>

#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tree.h"
#include "engine/ui/UiSystem.h"
#include "library/Errors.h"
#include "library/T.h"
#include "ui/windows/UIElements.h"
#include "ui/windows/WindowsMgmt.h"

namespace UI {

namespace {

// Walks up from the object itself to the nearest Canvas; null when there is none, and the callers
// then leave the height unlimited.
qe::ui::Canvas* CanvasOf(qe::SceneObject& o) {
    for (qe::SceneObject* p = &o; p; p = p->Parent())
        if (auto* c = p->GetComponent<qe::ui::Canvas>()) return c;
    return nullptr;
}

}  // namespace

WindowPanelBuilder& WindowPanelBuilder::Create(const std::string& title) {
    qe::SceneObject& root = WindowsMgmt::Root();
    UIElements* ui = UIElements::Find();
    qe::SceneObject& made = (ui ? *ui : DefaultElements()).panelWindow(root);
    made.SetName(title);
    auto* w = made.GetComponent<WindowPanelBuilder>();
    if (!w) throw Tools::InvalidDataError("The template panelWindow carries no WindowPanelBuilder");
    if (auto* t = made.GetComponentInChildren<qe::ui::Text>(true)) t->SetValue(title);
    qe::SceneObject* frame = w->Frame();
    auto children = frame ? qe::ui::ChildrenOf(*frame) : std::vector<qe::SceneObject*>{};
    // The content area is the frame's third child, so a template with fewer cannot be filled and
    // is refused here.
    if (children.size() < 3) throw Tools::InvalidDataError("The template panelWindow has no content area");
    w->panel = &WidgetPanelBuilder::Create(*children[2]);
    return *w;
}

qe::SceneObject* WindowPanelBuilder::Frame() const {
    auto children = qe::ui::ChildrenOf(Object());
    return children.empty() ? nullptr : children[0];
}

std::string WindowPanelBuilder::Title() const {
    // Takes the first Text found below the window, the same search by which Create wrote the
    // title.
    auto* t = Object().GetComponentInChildren<qe::ui::Text>(true);
    return t ? t->Value() : std::string();
}

void WindowPanelBuilder::AddClose() {
    if (!panel) return;
    qe::Handle<WindowPanelBuilder> self(this);
    panel->AddButton(
        Libraries::T("close"),
        [self] {
            if (self) self->Close();
        },
        "click");
}

void WindowPanelBuilder::Finish(int w) {
    if (!panel) return;
    panel->CalcSize();
    float h = panel->panel ? panel->panel->GetComponent<qe::ui::RectTransform>()->spec.size.y : 0;
    if (qe::SceneObject* frame = Frame()) {
        auto& rt = frame->GetComponent<qe::ui::RectTransform>() ? *frame->GetComponent<qe::ui::RectTransform>()
                                                                : frame->AddComponent<qe::ui::RectTransform>();
        // The 48 is added to the content height: content of 200 gives a frame of 248. On a canvas
        // 600 high the room is 584, so content of 700 would give 748 and is cut to 584.
        rt.spec.size = {static_cast<float>(w), h + 48};
        // Taller than the screen: the frame stops at the screen and the content area scrolls.
        if (qe::ui::Canvas* c = CanvasOf(*frame)) {
            float room = c->Size().y - 16;
            if (room > 48 && rt.spec.size.y > room) rt.spec.size.y = room;
        }
    }
    Object().SetActive(true);
    if (auto* backdrop = Object().GetComponent<qe::ui::Image>()) {
        backdrop->color = {0, 0, 0, 0};
        // The fade goes on after Finish returns, so each step checks that the backdrop still
        // exists in case the window was closed meanwhile.
        qe::Handle<qe::ui::Image> img(backdrop);
        qe::Tweens::Fade(
            [img](float a) {
                if (img) img->color.a = a;
            },
            0.0f, 0.33f, 10.0f);
    }
}

void WindowPanelBuilder::FitLabels() {
    if (!panel || !panel->panel) return;
    // The line count depends on the computed width, which is known only after a layout.
    qe::ui::UiSystem::Get().Layout();
    float grown = 0;
    for (qe::SceneObject* child : qe::ui::ChildrenOf(*panel->panel)) {
        auto* text = child->GetComponent<qe::ui::Text>();
        auto* rt = child->GetComponent<qe::ui::RectTransform>();
        if (!text || !rt || !text->wrap) continue;
        if (text->Value().empty()) continue;
        // Lines as the label rule counts them (16 units each), or taller where the font's are.
        float need = static_cast<float>(text->Lines(rt->Computed().w).size()) * std::max(16.f, text->LineHeight());
        // Three lines at a line height of 14 count 16 each and need 48; a label of 32 then grows
        // by 16, and grown carries that to the panel and the frame. The half unit keeps rounding
        // differences from counting as growth.
        if (need > rt->spec.size.y + 0.5f) {
            grown += need - rt->spec.size.y;
            rt->spec.size.y = need;
        }
    }
    if (grown <= 0) return;
    if (auto* prt = panel->panel->GetComponent<qe::ui::RectTransform>()) prt->spec.size.y += grown;
    if (qe::SceneObject* frame = Frame())
        if (auto* frt = frame->GetComponent<qe::ui::RectTransform>()) {
            frt->spec.size.y += grown;
            // The same screen limit as in Finish, applied again because the frame has just grown.
            if (qe::ui::Canvas* c = CanvasOf(*frame)) {
                float room = c->Size().y - 16;
                if (room > 48 && frt->spec.size.y > room) frt->spec.size.y = room;
            }
        }
    qe::ui::UiSystem::ContentChanged();
}

void WindowPanelBuilder::Close() { Object().Destroy(); }

}  // namespace UI
