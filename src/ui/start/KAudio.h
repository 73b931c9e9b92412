#pragma once
// Music and sound effects by name: one music channel, one effects channel. A new piece replaces the
// running one on its channel, never mixes with it. Sounds live under "Sound/", music under "Music/".
#include <string>

#include "engine/SceneObject.h"

namespace UI {

class KAudio : public qe::Component {
  public:
    // The component of the current scene, or null (logged once per scene) when the scene has none.
    static KAudio* Get();

    static void PlayMusic(const std::string& name, bool loop);
    static void Play(const std::string& name);
    static void PlayClick() { Play("click"); }
    static void PlayBuzzer() { Play("buzzer"); }
    static void PlayCancel() { Play("cancel"); }

    // Volumes from the options "audioMusic" and "audioSound" (hundredths).
    void UpdateAudio();

    // A button's closing sound: a "click" gives way to any other sound started since mark (the
    // record's own sound, the buzzer of a refusal), so the player hears that one.
    static int Mark();
    static void PlayAfter(const std::string& name, int mark);
};

}  // namespace UI
