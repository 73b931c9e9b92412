#include "ui/start/KAudio.h"

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "library/LSys.h"

namespace UI {

namespace {

struct LastSound {
    std::string name;
    int64_t frame = -1;
};
LastSound& Last() {
    static LastSound last;
    return last;
}

int OptionInt(const std::string& id, int def) {
    auto* sys = Libraries::LSys::tem.get();
    if (!sys || !sys->options || !sys->options->ContainsKey(id)) return def;
    return (*sys->options)[id].Int();
}

}  // namespace

KAudio* KAudio::Get() {
    KAudio* audio = qe::App::Get().FindComponent<KAudio>();
    if (!audio) {
        static int warnedScene = -2;
        if (warnedScene != qe::App::Get().SceneIndex()) {
            warnedScene = qe::App::Get().SceneIndex();
            qe::Log::Warning("The scene " + std::to_string(warnedScene) + " has no KAudio; nothing is played");
        }
    }
    return audio;
}

void KAudio::PlayMusic(const std::string& name, bool loop) {
    if (!Get()) return;
    // A missing clip leaves the channel silent rather than playing the old piece on.
    if (!qe::Audio::PlayMusic("Music/" + name, loop)) qe::Audio::StopMusic();
}

void KAudio::Play(const std::string& name) {
    if (!Get() || name.empty()) return;
    int64_t frame = qe::App::Get().FrameCount();
    LastSound& last = Last();
    // A button's closing "click" must not cut off the sound its action just started (the record's
    // own sound, the buzzer of a refusal): that one is what the player should hear.
    if (name == "click" && last.frame == frame && !last.name.empty() && last.name != "click") return;
    last = {name, frame};
    qe::Audio::StopSounds();
    qe::Audio::PlaySound("Sound/" + name);
}

std::string KAudio::LastSoundThisFrame() {
    return Last().frame == qe::App::Get().FrameCount() ? Last().name : std::string();
}

void KAudio::UpdateAudio() {
    qe::Audio::SetMusicVolume(OptionInt("audioMusic", 100) / 100.0f);
    qe::Audio::SetEffectsVolume(OptionInt("audioSound", 100) / 100.0f);
}

}  // namespace UI
