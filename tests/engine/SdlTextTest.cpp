// Lines of text drawn by the SDL renderer: a line that changes, hides or shows again is on screen as
// it is now in the very next frame, also after the renderer has dropped the pictures of old lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/App.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "support/OffscreenApp.h"

namespace {

using namespace qe::ui;

void Frames(qe::App& app, int n) {
    for (int i = 0; i < n; ++i) app.Frame();
}

std::string Picture(qe::App& app) {
    // One file per process: the cases run side by side.
    auto file = std::filesystem::temp_directory_path() / ("qm-sdl-text-" + std::to_string(::getpid()) + ".png");
    if (!app.SaveScreenshot(file.string())) return {};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}

// Three lines one under another; with a crowd, 600 small lines under them as well, more than the
// renderer keeps pictures of, so it drops those not drawn for a while.
std::vector<Text*> Build(qe::App& app, bool crowd) {
    Canvas& canvas = MakeCanvas(app.Root(), "UICanvas");
    std::vector<Text*> lines;
    for (int i = 0; i < 3; ++i)
        lines.push_back(&MakeLabel(canvas.Object(), "line " + std::to_string(i),
                                   RectSpec::At({0, 0}, {0, 0}, {10, 10 + 30.0f * i}, {300, 24})));
    if (crowd)
        for (int i = 0; i < 600; ++i) {
            Text& t = MakeLabel(canvas.Object(), std::to_string(i),
                                RectSpec::At({0, 0}, {0, 0}, {10 + 12.0f * (i % 25), 110 + 3.0f * (i / 25)}, {40, 8}));
            t.fontSize = 6;
        }
    return lines;
}

class SdlText : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
        GTEST_SKIP() << "the video driver's own allocations read as leaks";
#endif
        qe::Resources::SetRoot(QM_TEST_DATA_DIR);
        if (!qmtest::StartOffscreenApp(320, 200)) GTEST_SKIP() << "no offscreen video driver";
    }
    void TearDown() override { qe::App::Reset(); }

    // The picture of a fresh screen holding the lines as given from its first frame.
    std::string Fresh(const std::vector<std::string>& texts, const std::vector<bool>& shown) {
        qe::App& app = *qmtest::StartOffscreenApp(320, 200);
        auto lines = Build(app, GetParam());
        for (size_t i = 0; i < lines.size(); ++i) {
            lines[i]->SetValue(texts[i]);
            lines[i]->Object().SetActive(shown[i]);
        }
        app.SetDrawOnlyChanges(false);
        app.Frame();
        return Picture(app);
    }
};

TEST_P(SdlText, AChangedHiddenOrShownAgainLineIsOnScreenInTheNextFrame) {
    qe::App& app = qe::App::Get();
    app.SetDrawOnlyChanges(false);
    auto lines = Build(app, GetParam());
    Frames(app, 2);
    // The first line goes, so every line after it is drawn at another place in the frame's order.
    lines[0]->Object().SetActive(false);
    lines[1]->SetValue("Gold: 1200");
    app.Frame();
    std::string changed = Picture(app);
    // Long enough unseen for a crowded renderer to drop its picture.
    Frames(app, 70);
    lines[0]->Object().SetActive(true);
    lines[2]->SetValue("line 0");
    app.Frame();
    std::string back = Picture(app);

    EXPECT_EQ(changed, Fresh({"line 0", "Gold: 1200", "line 2"}, {false, true, true}));
    EXPECT_EQ(back, Fresh({"line 0", "Gold: 1200", "line 0"}, {true, true, true}));
}

INSTANTIATE_TEST_SUITE_P(Crowd, SdlText, ::testing::Bool());

}  // namespace
