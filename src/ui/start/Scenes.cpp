/*
 * Builds the object trees of the title, transit and mods scenes and registers their builders with
 * the app by number. BuildInterface lays down what scenes with windows share, and a scene's own
 * panels enter through a callback, so they stand before the window root and the loading screen.
 * The title scene keeps pointers to the objects made in that callback and hands them to StartGame,
 * which later fills the texts and the menu and reveals the content. The error window is a
 * replaceable hook, set at registration and again with each interface.
 */
#include "ui/start/Scenes.h"

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Cover.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ModsScene.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "library/ExceptionHelper.h"
#include "library/LoadingScreen.h"
#include "ui/map/InputAction.h"
#include "ui/start/KAudio.h"
#include "ui/start/OptionRuns.h"
#include "ui/start/SpriteHelper.h"
#include "ui/start/StartGame.h"
#include "ui/windows/UIElements.h"
#include "ui/windows/WindowPanelBuilder.h"
#include "ui/windows/WindowsMgmt.h"

namespace UI {

using namespace qe::ui;
using qe::SceneObject;

namespace {

SpriteRef Skin(const std::string& path) { return SpriteRef(qe::Sprites::Load(path)); }

// Adds the loading screen and reports it through out.loading. It is left inactive, so a lookup has
// to include inactive objects, as SceneLoadingScreen in StartGame.cpp does.
void BuildLoadingScreen(SceneObject& canvas, SceneInterface& out) {
    SceneObject& screen = MakeObject(canvas, "LoadingScreen", RectSpec::Fill());
    auto& bg = screen.AddComponent<Image>();
    bg.SetSprite(Skin("UI/backdrop"));
    bg.SetSkin("", Flat::Solid);
    bg.color = {0.25f, 0.25f, 0.3f, 1};  // darkened, so the lines stand out
    Image& logo =
        MakeImage(screen, "Logo", Skin("UI/logo"), RectSpec::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -90}, {384, 96}));
    logo.preserveAspect = true;
    Text& main = MakeTitle(screen, "Main", RectSpec::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {900, 32}));
    main.fontSize = 22;
    main.SetValue("");
    Text& sub = MakeLabel(screen, "Sub", RectSpec::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 44}, {900, 24}));
    sub.align = HAlign::Center;
    sub.wrap = false;
    sub.fontSize = 15;
    sub.SetValue("");
    // While it shows, frames draw only it and run without the frame cap.
    screen.AddComponent<ScreenCover>();
    auto& load = screen.AddComponent<LoadingScreen>();
    load.mainText = &main;
    load.subText = &sub;
    screen.SetActive(false);
    out.loading = &load;
}

// The hook captures nothing and looks for the window root at the moment of each report, so it
// outlives scene changes and may be installed repeatedly.
void InstallErrorWindow() {
    Tools::ExceptionHelper::Window().Exchange([](const Tools::ErrorReport& report) {
        qe::Log::Error(report.title + ": " + report.kind + ": " + report.message);
        // Scenes without a window root (transit, mods) keep the log line only.
        if (!qe::App::Get().Find("WindowsMgmt")) return;
        WindowPanelBuilder& w = WindowPanelBuilder::Create(report.title);
        report.FillPanel(*w.panel);
        w.AddClose();
        w.Finish(300);
        w.FitLabels();
    });
}

}  // namespace

// Calls content at most once and before returning, so the callback may capture the caller's locals
// by reference; an empty one is skipped. The returned pointers refer to objects in the scene's
// tree.
SceneInterface BuildInterface(SceneObject& root, const std::function<void(SceneObject& canvas)>& content) {
    SceneInterface out;
    InstallErrorWindow();
    root.AddChild("UI").AddComponent<UIElements>();
    root.AddChild("KAudio").AddComponent<KAudio>();
    root.AddChild("FrameRate").AddComponent<SetTargetFrameRate>();
    root.AddChild("UiScale").AddComponent<UiScaleFollowsScreen>();
    // Each scene reads its own keys, so "Set new Key" works wherever its window opens.
    root.AddChild("InputAction").AddComponent<InputAction>();
    Canvas& canvas = MakeCanvas(root, "UICanvas");
    out.canvas = &canvas.Object();
    if (content) content(canvas.Object());
    SceneObject& windows = MakeObject(canvas.Object(), "WindowsMgmt", RectSpec::Fill());
    windows.AddComponent<WindowsMgmt>();
    out.windows = &windows;
    BuildLoadingScreen(canvas.Object(), out);
    return out;
}

void BuildTitleScene(SceneObject& root) {
    Text* versionText = nullptr;
    Text* warningText = nullptr;
    SceneObject* menu = nullptr;
    SceneObject* content = nullptr;
    BuildInterface(root, [&](SceneObject& parent) {
        // Hidden while the loading screen covers it, so those frames draw only the loading screen.
        SceneObject& canvas = MakeObject(parent, "TitleContent", RectSpec::Fill());
        // StartGame switches it on again at the end of the start-up, whether that finished or
        // failed.
        canvas.SetActive(false);
        content = &canvas;
        auto& bg = MakeObject(canvas, "Background", RectSpec::Fill()).AddComponent<Image>();
        bg.SetSprite(Skin("UI/backdrop"));
        bg.SetSkin("", Flat::Solid);
        bg.color = {0.8f, 0.8f, 0.85f, 1};
        Image& logo =
            MakeImage(canvas, "Logo", Skin("UI/logo"), RectSpec::At({0.5f, 0}, {0.5f, 0}, {0, 40}, {576, 144}));
        logo.preserveAspect = true;

        // The menu's frame follows its buttons: padding, the buttons of "MenuPanel", padding.
        SceneObject& frame =
            MakeStack(canvas, "MenuFrame", RectSpec::At({0.5f, 0}, {0.5f, 0}, {0, 220}, {320, 0}), true);
        auto& frameImg = frame.AddComponent<Image>();
        frameImg.SetSkin(style::SkinPanel, Flat::Panel);
        MakeObject(frame, "Top", RectSpec::TopStretch(10));
        // The negative width is taken off the frame's: 320 - 24 leaves 296 units for the buttons.
        // The height starts at 0 because the stack grows with its children.
        RectSpec inner = RectSpec::TopStretch(0);
        inner.size.x = -24;
        menu = &MakeStack(frame, "MenuPanel", inner, true);
        MakeObject(frame, "Bottom", RectSpec::TopStretch(10));

        Text& v = MakeLabel(canvas, "Version", RectSpec::At({0, 1}, {0, 1}, {12, -10}, {600, 20}));
        v.wrap = false;
        v.valign = VAlign::Bottom;
        v.SetValue("");
        versionText = &v;
        // Bottom alignment lets a warning of several lines grow upward from the corner.
        Text& w = MakeLabel(canvas, "Warning", RectSpec::At({1, 1}, {1, 1}, {-12, -10}, {460, 60}));
        w.align = HAlign::Right;
        w.valign = VAlign::Bottom;
        w.color = style::Gold;
        w.SetValue("");
        warningText = &w;
    });
    // The fields are set after the component is added, which is early enough: StartGame reads them
    // only from its Update.
    auto& start = root.AddChild("StartGame").AddComponent<StartGame>();
    start.version = versionText;
    start.warning = warningText;
    start.panel = menu;
    start.content = content;
}

void BuildTransitScene(SceneObject& root) { root.AddChild("LoadNextScene").AddComponent<LoadNextScene>(); }

// KAudio is added by hand because this scene does not go through BuildInterface.
void BuildGameModsScene(SceneObject& root) {
    root.AddChild("KAudio").AddComponent<KAudio>();
    qe::ui::BuildModsScene(root);
    root.AddChild("BackToMain").AddComponent<BackToMain>();
}

// Scene 2 is not among these, yet LoadNextScene asks for it, so it must be registered before the
// transit scene runs.
void RegisterScenes(qe::App& app) {
    InstallErrorWindow();
    app.RegisterScene(0, BuildTitleScene);
    app.RegisterScene(1, BuildTransitScene);
    app.RegisterScene(3, BuildGameModsScene);
}

void LoadAppScene(int scene) { qe::App::Get().LoadScene(scene); }

}  // namespace UI
