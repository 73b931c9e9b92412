/*
 * Checks sound playback through the list of plays that the headless app records, so nothing has to
 * be heard. Stub files are laid out under a temporary resource root, then music and effects are
 * started by path without extension, and the records, the music state and the log are compared.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Audio.h"
#include "engine/Resources.h"
#include "support/HeadlessApp.h"

using qe::Audio;
using qe::PlayedSound;

namespace {
// Four bytes are enough because the test needs the files to exist, not to decode. The temporary
// stream closes at the end of its statement, so the file is complete on return.
void Touch(const std::filesystem::path& p) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << "RIFF";
}
}  // namespace

TEST(AudioSources, ClipsByResourcePathAreRecordedPerSource) {
    qmtest::HeadlessApp app;
    auto root = app.TempDir() / "res";
    Touch(root / "Music/theme.ogg");
    Touch(root / "Sound/click.wav");
    Touch(root / "Sound/both.ogg");
    Touch(root / "Sound/both.wav");
    qe::Resources::SetRoot(root);

    Audio::SetMusicVolume(1.7f);
    Audio::SetEffectsVolume(0.25f);
    // The volume of 1.7 is cut to the upper limit of 1.
    EXPECT_FLOAT_EQ(Audio::MusicVolume(), 1);
    EXPECT_TRUE(Audio::PlayMusic("Music/theme", true));
    EXPECT_TRUE(Audio::PlaySound("Sound/click"));
    EXPECT_TRUE(Audio::PlaySound("Sound/click"));
    // With both an .ogg and a .wav present, the clip still carries the path it was asked for,
    // without an extension.
    EXPECT_EQ(Audio::LoadClip("Sound/both")->path, "Sound/both");
    EXPECT_FALSE(Audio::PlaySound("Sound/missing"));
    EXPECT_FALSE(Audio::PlaySound("Sound/missing"));
    EXPECT_FALSE(Audio::PlaySound("../Sound/click"));

    const auto& played = app.Sounds();
    // One music start and two clicks. Loading a clip and the failed plays add no record.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].source, PlayedSound::Source::Music);
    EXPECT_EQ(played[0].path, "Music/theme");
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[1].source, PlayedSound::Source::Effects);
    EXPECT_FLOAT_EQ(played[1].volume, 0.25f);
    EXPECT_TRUE(app.Played("Sound/click"));
    EXPECT_EQ(Audio::CurrentMusic(), "Music/theme");
    EXPECT_TRUE(Audio::MusicPlaying());
    Audio::StopMusic();
    EXPECT_FALSE(Audio::MusicPlaying());
    EXPECT_EQ(Audio::CurrentMusic(), "");

    // One warning per missing clip, not one per attempt.
    int warnings = 0;
    // Each matching log entry adds 1, so the two failed plays of the missing clip must share a
    // single entry.
    for (auto& e : app.Log()) warnings += e.text.find("Sound/missing") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}
