/*
 * Plays music and sound effects by resource path through the current app's backend. A path is
 * resolved to a file, loaded by the backend into a clip id and cached, and playing hands that id
 * over with the matching volume. Cache, current track and volumes live in one static state that
 * outlasts any backend, so the cache has to be cleared whenever the backend is replaced.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace qe {

namespace {
struct State {
    std::map<std::string, AudioClipPtr> clips;
    std::set<std::string> warned;
    std::string currentMusic;
    float musicVolume = 1, effectsVolume = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

AudioClipPtr Audio::LoadClip(const std::string& resPath) {
    auto& clips = S().clips;
    if (auto it = clips.find(resPath); it != clips.end()) return it->second;
    // Stays null when no file is found or the backend returns a zero id. The null is cached too,
    // so a missing sound is not looked up again until the cache is cleared.
    AudioClipPtr clip;
    if (auto file = Resources::Resolve(resPath, {".ogg", ".wav"})) {
        if (ClipId id = App::Get().GetBackend().LoadClip(*file, resPath)) {
            auto c = std::make_shared<AudioClip>();
            c->id = id;
            c->path = resPath;
            clip = c;
        }
    }
    if (!clip && S().warned.insert(resPath).second) Log::Warning("sound " + resPath + " is missing");
    clips[resPath] = clip;
    return clip;
}

bool Audio::PlayMusic(const std::string& resPath, bool loop) {
    AudioClipPtr clip = LoadClip(resPath);
    if (!clip) return false;
    PlayMusic(clip, loop);
    return true;
}

void Audio::PlayMusic(const AudioClipPtr& clip, bool loop) {
    if (!clip) return;
    S().currentMusic = clip->path;
    App::Get().GetBackend().PlayMusic(clip->id, loop, S().musicVolume);
}

void Audio::StopMusic() {
    S().currentMusic.clear();
    App::Get().GetBackend().StopMusic();
}

bool Audio::MusicPlaying() { return App::Get().GetBackend().MusicPlaying(); }
// The last track started, not proof of sound: a track that ends by itself keeps its name here
// until StopMusic or a clear.
std::string Audio::CurrentMusic() { return S().currentMusic; }

void Audio::SetMusicVolume(float volume) {
    S().musicVolume = std::clamp(volume, 0.0f, 1.0f);
    App::Get().GetBackend().SetMusicVolume(S().musicVolume);
}
float Audio::MusicVolume() { return S().musicVolume; }

bool Audio::PlaySound(const std::string& resPath) {
    AudioClipPtr clip = LoadClip(resPath);
    if (!clip) return false;
    PlaySound(clip);
    return true;
}

void Audio::PlaySound(const AudioClipPtr& clip) {
    if (clip) App::Get().GetBackend().PlayEffect(clip->id, S().effectsVolume);
}

void Audio::StopSounds() { App::Get().GetBackend().StopEffects(); }
// Reaches only effects started afterwards, since PlaySound passes the volume along; 1.5 is stored
// as 1.
void Audio::SetEffectsVolume(float volume) { S().effectsVolume = std::clamp(volume, 0.0f, 1.0f); }
float Audio::EffectsVolume() { return S().effectsVolume; }

void Audio::ClearCache() {
    // Volumes are the player's and stay; clips belong to the backend that loaded them.
    S().clips.clear();
    S().warned.clear();
    S().currentMusic.clear();
}

// Unlike ClearCache, this also returns both volumes to 1, without telling the backend.
void Audio::Reset() { S() = State(); }

}  // namespace qe
