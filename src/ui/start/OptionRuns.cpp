#include "ui/start/OptionRuns.h"

#include "engine/App.h"
#include "engine/ui/Canvas.h"
#include "library/LSys.h"
#include "ui/start/KAudio.h"

namespace UI {

void OptionAudioMusic::Run() {
    if (KAudio* a = KAudio::Get()) a->UpdateAudio();
}

void OptionAudioSound::Run() {
    if (KAudio* a = KAudio::Get()) a->UpdateAudio();
}

void OptionUiScale::Run() {
    auto* sys = Libraries::LSys::tem.get();
    if (!sys || !sys->options || !sys->options->ContainsKey("uiScale")) return;
    int tenths = (*sys->options)["uiScale"].Int();
    if (tenths <= 0) return;
    qe::SceneObject* canvas = qe::App::Get().Find("UICanvas");
    if (auto* c = canvas ? canvas->GetComponent<qe::ui::Canvas>() : nullptr) c->SetScale(tenths / 10.0f);
}

}  // namespace UI
