// One music and one effects channel by name, their volumes, and the loading screen's lines and pulse.
#include "UiFixture.h"
#include "engine/Audio.h"
#include "library/LoadingScreen.h"
#include "library/Option.h"
#include "ui/start/KAudio.h"

namespace {

struct AudioTest : ::testing::Test {
    qmtest::HeadlessApp app{uitest::InterfaceScene()};
};

TEST_F(AudioTest, EachChannelPlaysItsLastClipFromTheStart) {
    UI::KAudio::PlayMusic("title", true);
    // The same clip again is a new start and not a request to ignore, so the music list below
    // holds it twice.
    UI::KAudio::PlayMusic("title", true);
    UI::KAudio::Play("click");
    UI::KAudio::Play("switch");
    UI::KAudio::Play("noSuchSound");  // nothing plays, nothing breaks
    std::vector<std::string> music, effects;
    // Splitting by source keeps the order within each channel and leaves out how the two
    // interleave.
    for (auto& s : app.Sounds()) (s.source == qe::PlayedSound::Source::Music ? music : effects).push_back(s.path);
    EXPECT_EQ(music, (std::vector<std::string>{"Music/title", "Music/title"}));
    EXPECT_EQ(effects, (std::vector<std::string>{"Sound/click", "Sound/switch"}));
    EXPECT_TRUE(app.Sounds().front().loop);
}

TEST_F(AudioTest, ASoundStopsTheRunningOneAndAMissingOneLeavesSilence) {
    UI::KAudio::Play("click");
    EXPECT_EQ(app.Backend().EffectRunning(), "Sound/click");
    qe::Audio::PlaySound("Sound/switch");  // started past KAudio, so nothing stopped the click
    EXPECT_EQ(app.Backend().EffectRunning(), "Sound/switch");
    UI::KAudio::Play("noSuchSound");  // stops what runs, then finds nothing to play
    EXPECT_EQ(app.Backend().EffectRunning(), "");
}

TEST_F(AudioTest, VolumesComeFromTheOptionsInHundredths) {
    // The options are reached through tem, so the start sequence must have finished before they
    // are used.
    ASSERT_TRUE(app.RunSequence(Libraries::LSys::Init(nullptr), nullptr, 2000));
    auto& options = *Libraries::LSys::tem->options;
    options["audioMusic"].SetValue("50");
    // SetValue alone has to carry the change to the audio, with no frame in between: 50 gives 0.5
    // and 0 gives silence.
    options["audioSound"].SetValue("0");
    EXPECT_FLOAT_EQ(qe::Audio::MusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(qe::Audio::EffectsVolume(), 0);
}

TEST(Audio, ASceneWithoutKAudioPlaysNothingAndLogsIt) {
    qmtest::HeadlessApp::Options o;
    // The scene is built empty, so the buzzer finds no KAudio. The request must end in a log line,
    // not in a sound or a crash.
    o.setup = [](qe::App& app) { app.RegisterScene(1, [](qe::SceneObject&) {}); };
    o.firstScene = 1;
    qmtest::HeadlessApp app(o);
    UI::KAudio::PlayBuzzer();
    EXPECT_TRUE(app.Sounds().empty());
    EXPECT_TRUE(app.Logged("has no KAudio"));
}

TEST_F(AudioTest, LoadingScreenLinesStatesAndPulse) {
    auto* load = qe::App::Get().FindComponent<UI::LoadingScreen>();
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->Visible());
    // A second line while hidden is set, but shows nothing; the next main line clears it.
    ASSERT_TRUE(app.RunSequence(load->ShowSubMessage("1/3")));
    EXPECT_FALSE(load->Visible());
    // The state is 0 until a main line is shown, and 2 after FinishLoading, as checked further
    // down.
    EXPECT_EQ(load->_loadScene, 0);
    ASSERT_TRUE(app.RunSequence(load->ShowMessage("Loading maps")));
    EXPECT_TRUE(load->Visible());
    EXPECT_EQ(load->SubLine(), "");
    ASSERT_TRUE(app.RunSequence(load->ShowSubMessage("2/3")));
    ASSERT_TRUE(app.RunSequence(load->ShowMessage("Loading units")));
    EXPECT_EQ(load->MainLine(), "Loading units");
    EXPECT_EQ(load->SubLine(), "");
    EXPECT_EQ(load->mainText->Value(), "Loading units");
    // Each line waits for a later frame, so it is drawn before the caller goes on.
    int64_t before = qe::App::Get().FrameCount();
    int steps = 0;
    // The task is stepped by hand, with a frame run after each step that leaves it unfinished.
    // Were it done in its first step, no frame would pass and the frame count check would fail.
    qe::Task t = load->ShowSubMessage("x");
    while (!t.Done()) {
        t.Step();
        ++steps;
        if (!t.Done()) app.Frames(1);
    }
    EXPECT_GE(qe::App::Get().FrameCount(), before + 1);

    app.Frames(1);
    // The expected alpha is computed from the app's time after the frame above, which is the frame
    // that gave both lines their colour.
    float t0 = UI::LoadingScreen::PulseAlpha(qe::App::Get().Time());
    EXPECT_FLOAT_EQ(load->mainText->color.a, t0);
    EXPECT_FLOAT_EQ(load->subText->color.a, t0);
    load->FinishLoading();
    // Finishing a second time must leave the same state as finishing once.
    load->FinishLoading();
    EXPECT_FALSE(load->Visible());
    EXPECT_EQ(load->_loadScene, 2);
    EXPECT_FALSE(UI::LoadingScreen::AnyShowing());

    struct Case {
        double t;
        float alpha;
    };
    // The pulse is a triangle wave with a period of 2: it climbs from 0 to 1, then falls back to
    // 0. The last case lies past the first period: 3.25 is 1.25 into the second one, a quarter
    // down from the top, so 0.75.
    for (Case c : {Case{0, 0}, {0.5, 0.5f}, {1, 1}, {1.5, 0.5f}, {2, 0}, {3.25, 0.75f}})
        EXPECT_NEAR(UI::LoadingScreen::PulseAlpha(c.t), c.alpha, 1e-6) << c.t;
}

}  // namespace
