#include "library/LoadingScreen.h"

#include <cmath>
#include <set>

#include "engine/App.h"
#include "engine/ui/Text.h"

namespace UI {

namespace {
std::set<const LoadingScreen*>& Showing() {
    static std::set<const LoadingScreen*> showing;
    return showing;
}
}  // namespace

LoadingScreen& LoadingScreen::Shared() {
    static LoadingScreen screen;
    return screen;
}

bool LoadingScreen::AnyShowing() { return !Showing().empty(); }

float LoadingScreen::PulseAlpha(double t) { return static_cast<float>(1.0 - std::fabs(std::fmod(t, 2.0) - 1.0)); }

bool LoadingScreen::Visible() const { return attached_ ? Object().ActiveSelf() : visible_; }

void LoadingScreen::SetShowing(bool on) {
    visible_ = on;
    if (attached_) Object().SetActive(on);
    if (on && attached_)
        Showing().insert(this);
    else
        Showing().erase(this);
}

qe::Task LoadingScreen::WaitDrawn() {
    // Resume at a tick of a later frame, so the new line is drawn once in between. Stepped outside
    // the frame loop (a reader run to its end in a test) the frame never moves: give up after a few.
    int64_t frame = qe::App::Get().FrameCount();
    co_yield qe::NextFrame{};
    for (int i = 0; i < 8 && qe::App::Get().FrameCount() == frame; ++i) co_yield qe::NextFrame{};
}

qe::Task LoadingScreen::ShowMessage(std::string text) {
    _loadScene = 1;
    SetShowing(true);
    mainLine_ = std::move(text);
    subLine_.clear();
    if (mainText) mainText->SetValue(mainLine_);
    if (subText) subText->SetValue("");
    ++posts_;
    co_await WaitDrawn();
}

qe::Task LoadingScreen::ShowSubMessage(std::string text) {
    subLine_ = std::move(text);
    if (subText) subText->SetValue(subLine_);
    ++posts_;
    co_await WaitDrawn();
}

void LoadingScreen::FinishLoading() {
    _loadScene = 2;
    SetShowing(false);
}

void LoadingScreen::Update() {
    if (_loadScene != 1) return;
    float a = PulseAlpha(qe::App::Get().Time());
    for (auto* t : {mainText.Get(), subText.Get()})
        if (t) t->color.a = a;
    qe::App::Get().RequestRedraw();
}

void LoadingScreen::OnDestroy() { Showing().erase(this); }

}  // namespace UI
