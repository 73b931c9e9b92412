/*
 * Plays music and effects by name, but only while the current scene has a KAudio component. Each
 * effect started is recorded with a running number, which lets a button's closing click find out
 * whether another sound came in between.
 */
#include "ui/start/KAudio.h"

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "library/LSys.h"

namespace UI {

namespace {

struct LastSound {
    std::string name;
    int serial = 0;  // counts every sound started
};
LastSound& Last() {
    static LastSound last;
    return last;
}

// A volume from the preferences, held to its option's range.
int OptionInt(const std::string& id, int def) {
    auto* o = Libraries::LSys::SystemOption(id);
    return o ? o->Ranged() : def;
}

}  // namespace

KAudio* KAudio::Get() {
    KAudio* audio = qe::App::Get().FindComponent<KAudio>();
    if (!audio) {
        // Remembers the scene last warned about, so repeated calls there log one line; after a
        // warning for another scene it would log again.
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
    LastSound& last = Last();
    last.name = name;
    ++last.serial;
    qe::Audio::StopSounds();
    qe::Audio::PlaySound("Sound/" + name);
}

int KAudio::Mark() { return Last().serial; }

// Take a mark of 4: if the buzzer starts meanwhile, the serial is 5 and the last name is not
// "click", so the click is dropped. Sounds other than "click" are played regardless.
void KAudio::PlayAfter(const std::string& name, int mark) {
    const LastSound& last = Last();
    if (name == "click" && last.serial != mark && last.name != "click") return;
    Play(name);
}

void KAudio::UpdateAudio() {
    qe::Audio::SetMusicVolume(OptionInt("audioMusic", 100) / 100.0f);
    qe::Audio::SetEffectsVolume(OptionInt("audioSound", 100) / 100.0f);
}

}  // namespace UI
