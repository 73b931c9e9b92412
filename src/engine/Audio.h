#pragma once
// Two sources, as the game has them: music (one clip at a time, optionally looping) and effects
// (one-shot sounds over each other). Clips are resources: "Music/theme" or "Sound/click", with the
// extension (.ogg, then .wav) resolved; clips are cached per path.
#include <memory>
#include <string>

#include "engine/Backend.h"

namespace qe {

struct AudioClip {
    ClipId id = 0;
    std::string path;  // resource path as asked for
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class Audio {
  public:
    // nullptr (and a warning, once per path) when the resource is missing.
    static AudioClipPtr LoadClip(const std::string& resPath);

    // Music source.
    static bool PlayMusic(const std::string& resPath, bool loop = true);
    static void PlayMusic(const AudioClipPtr& clip, bool loop = true);
    static void StopMusic();
    static bool MusicPlaying();
    static std::string CurrentMusic();         // resource path of the last music started, "" after Stop
    static void SetMusicVolume(float volume);  // clamped to 0..1
    static float MusicVolume();

    // Effects source.
    static bool PlaySound(const std::string& resPath);
    static void PlaySound(const AudioClipPtr& clip);
    static void StopSounds();
    static void SetEffectsVolume(float volume);
    static float EffectsVolume();

    static void ClearCache();
    // Also the volumes (tests).
    static void Reset();
};

}  // namespace qe
