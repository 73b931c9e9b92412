/*
 * Assembles the object tree of the game scene and runs a game inside it. Build creates the camera,
 * the map and the interface, then adds the GameScene component and gives it what it needs from
 * them. Start creates the view and the actions, installs them in the seams and sets up the Run
 * task. Update steps that task until it is done and from then on updates the game, while an
 * exception during the start leads to StartFailed. OnDestroy removes the seams before it deletes
 * the game they serve.
 */
#include "ui/map/GameSceneBuilder.h"

#include <unordered_map>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Redraw.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Style.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "library/ExceptionHelper.h"
#include "library/L.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "library/animations/KAnimation.h"
#include "map/AnimationObject.h"
#include "map/EngineTileLayers.h"
#include "map/GameMap.h"
#include "map/MapOverlay.h"
#include "rules/actions/ActionPanel.h"
#include "rules/actions/ActionUI.h"
#include "rules/actions/PlayerActions.h"
#include "ui/buttons/GameButton.h"
#include "ui/buttons/GameButtonRuns.h"
#include "ui/debug/DebugWindow.h"
#include "ui/help/Lexicon.h"
#include "ui/map/CameraMove.h"
#include "ui/map/GameSceneActionWindows.h"
#include "ui/map/GameScenePictures.h"
#include "ui/map/GameSceneView.h"
#include "ui/map/InputAction.h"
#include "ui/map/OnMapUI.h"
#include "ui/start/KAudio.h"
#include "ui/start/SceneReady.h"
#include "ui/start/Scenes.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/SplitElement.h"
#include "ui/windows/TabWindow.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "ui/windows/WindowPanelBuilder.h"
#include "ui/windows/WindowsMgmt.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/GameView.h"
#include "world/Info.h"
#include "world/LoadSave.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/UnitMgmt.h"

namespace UI {

using namespace qe::ui;
using Game::S;
using qe::SceneObject;

namespace {

qe::Seam<GameScene>& SceneSeam() {
    static qe::Seam<GameScene> seam("UI::GameScene");
    return seam;
}

// Callers may adjust the result afterwards, as BuildPanel does when it turns wrapping on for its
// two-line text.
Text& Line(SceneObject& parent, const std::string& name, const RectSpec& spec) {
    Text& t = MakeLabel(parent, "", spec);
    t.Object().SetName(name);
    t.wrap = false;
    t.fontSize = 14;
    t.SetValue("");
    return t;
}

SceneObject& Row(SceneObject& parent, const std::string& name, const RectSpec& spec) {
    SceneObject& row = MakeObject(parent, name, spec);
    row.AddComponent<HorizontalStack>();
    return row;
}

// One panel at the bottom left (unit) or bottom right (building).
MapElementUI& BuildPanel(SceneObject& canvas, const std::string& name, float anchorX, float offsetX, bool building) {
    // anchorX sets both the anchor and the panel's own reference point. So 0 with offset 8 leaves
    // a gap of 8 at the left edge, and 1 with offset -8 leaves the same gap at the right.
    Image& frame = MakePanel(canvas, name, RectSpec::At({anchorX, 1}, {anchorX, 1}, {offsetX, -44}, {360, 96}));
    SceneObject& panel = frame.Object();
    auto& ui = panel.AddComponent<MapElementUI>();
    ui.building = building;
    Button& info = MakeIconButton(panel, SpriteRef(), RectSpec::At({0, 0.5f}, {0, 0.5f}, {8, 0}, {64, 64}));
    // The info button's picture is its second image.
    MakeImage(info.Object(), "Picture", SpriteRef(), RectSpec::Fill());
    ui.info = &info;
    // Two lines fit above the buttons: a name with its AP and a message such as a construction note.
    Text& line = Line(panel, "InfoText", RectSpec::At({0, 0}, {0, 0}, {80, 3}, {272, 30}));
    line.wrap = true;
    line.fontSize = 13;
    ui.infoText = &line;
    // The text takes heights 3 to 33 and this row 34 to 82 of the panel's 96. Both run from 80,
    // right of the info button, to 352 of 360, so a larger size for either needs the other
    // checked.
    ui.actions = &Row(panel, "Actions", RectSpec::At({0, 0}, {0, 0}, {80, 34}, {272, 48}));
    panel.SetActive(false);
    return ui;
}

}  // namespace

GameScene* GameScene::Get() { return SceneSeam().Current(); }

// The one place the scene installs its parts into the seams of the lower layers: made in Start, dropped
// in OnDestroy, each seam then holds again what it held before (the window-less stand-ins of
// qm::Compose, or nothing).
struct GameScene::Seams {
    // The seams receive plain addresses, so scene, view and actions must outlive this object.
    Seams(GameScene& scene, GameSceneView& view, GameSceneActions& actions)
        : scene_(SceneSeam(), &scene),
          debugEntry_(UI::InfoWindow::DebugEntry(), Debugs::DebugMapElementSplitElement::ForInfoWindow),
          animators_(Units::UnitAnimator::OnChange(), [v = &view](Units::UnitAnimator& a) { v->AnimatorChanged(a); }),
          view_(Game::GameView::Seam(), &view), actions_(Actions::ActionWindows::Seam(), &actions),
          // The "gameButton" action of notifications and records runs the game buttons of this scene.
          gameButtons_(Classes::Actions::ActionGameButton::Call(), [](Players::Player& p, const std::string& id) {
              UI::GameButton::Call((*Libraries::L::b->gameButtons)[id], &p);
          }) {
        // Dropped at both ends of the scene's life, so no active action is carried from one game
        // into another.
        Actions::ActionUI::DropActive();
        if (Libraries::LSys::tem) Libraries::LSys::tem->Load = scene.loading;
    }
    // The body runs before the members are destroyed, so the active action is dropped while the
    // view and the action windows are still installed. The loading screen is taken back from LSys
    // because it belongs to this scene.
    ~Seams() {
        Actions::ActionUI::DropActive();
        if (Libraries::LSys::tem) Libraries::LSys::tem->Load = nullptr;
    }
    // Members are installed from top to bottom and undone from bottom to top. The constructor's
    // initialiser list follows this order.
    qe::ScopedSeam<GameScene> scene_;
    qe::ScopedSeam<SplitElementPtr(MapElements::MapElementInfo&)> debugEntry_;
    qe::ScopedSeam<void(Units::UnitAnimator&)> animators_;
    qe::ScopedSeam<Game::IGameView> view_;
    qe::ScopedSeam<Actions::IActionUI> actions_;
    qe::ScopedSeam<void(Players::Player&, const std::string&)> gameButtons_;
};

void GameSceneBuilder::Build(SceneObject& root) {
    qe::SortingLayers::Define({"Default", "Overlay"});
    SceneObject& camObj = root.AddChild("MainCamera");
    auto& cam = camObj.AddComponent<qe::Camera>();
    cam.orthographicSize = 8;
    cam.background = qe::Color{0.05f, 0.06f, 0.08f, 1};
    camObj.AddComponent<CameraMove>();
    SceneObject& map = root.AddChild("Map");
    OnMapUI* onMap = nullptr;
    SceneObject* onMapObject = nullptr;
    // The callback fills onMap and onMapObject through references to locals, and onMapObject is
    // read right after this call, so BuildInterface has to run it before returning.
    SceneInterface iface = BuildInterface(root, [&](SceneObject& canvas) {
        SceneObject& holder = MakeObject(canvas, "OnMapUI", RectSpec::Fill());
        onMapObject = &holder;
        onMap = &holder.AddComponent<OnMapUI>();
        // Top bar: game buttons and a text line.
        Image& top = MakePanel(holder, "TopBar", RectSpec::TopStretch(40));
        onMap->menuButton = &Row(top.Object(), "MenuButton", RectSpec::At({0, 0}, {0, 0}, {6, 4}, {260, 32}));
        onMap->menuButtonText =
            &Line(top.Object(), "MenuButtonText", RectSpec::At({0, 0}, {0, 0}, {280, 10}, {700, 20}));
        // Notification bar under it.
        SceneObject& bar = MakeObject(holder, "InfoBar", RectSpec::At({0, 0}, {0, 0}, {6, 46}, {900, 36}));
        auto& info = bar.AddComponent<InfoUI>();
        // The buttons take the first 32 units of height and the text below starts at 36, which
        // leaves a gap of 4.
        info.infoButtons = &Row(bar, "InfoButtons", RectSpec::At({0, 0}, {0, 0}, {0, 0}, {520, 32}));
        info.infoText = &Line(bar, "InfoText", RectSpec::At({0, 0}, {0, 0}, {0, 36}, {700, 20}));
        onMap->InfoUi = &info;
        // Bottom bar: game buttons and a text line, centred.
        Image& bottom = MakePanel(holder, "BottomBar", RectSpec::At({0.5f, 1}, {0.5f, 1}, {0, -4}, {420, 36}));
        // The row ends at 186 and the text runs from 190 to 414, which leaves 6 of the bar's 420
        // free at the right, the same as at the left.
        onMap->bottomButton = &Row(bottom.Object(), "BottomButton", RectSpec::At({0, 0}, {0, 0}, {6, 2}, {180, 32}));
        onMap->bottomButtonText =
            &Line(bottom.Object(), "BottomButtonText", RectSpec::At({0, 0}, {0, 0}, {190, 8}, {224, 20}));
        onMap->unitUI = &BuildPanel(holder, "UnitUI", 0, 8, false);
        onMap->buildingUI = &BuildPanel(holder, "BuildingUI", 1, -8, true);
    });
    // Added last, when the map and the interface exist. Start reads these fields, so they must be
    // filled before it runs.
    auto& scene = root.AddChild("GameScene").AddComponent<GameScene>();
    scene.mapObject = &map;
    scene.onMapObject = onMapObject;
    scene.loading = iface.loading;
}

// The order matters: the view takes the factory, the actions take the view, the seams take both,
// and Run works with what is set up by then.
void GameScene::Start() {
    factory_ = std::make_unique<Maps::EngineTileLayerFactory>(*mapObject);
    view_ = std::make_unique<GameSceneView>();
    view_->factory = factory_.get();
    view_->ticker = &Object().AddComponent<PictureTicker>();
    actions_ = std::make_unique<GameSceneActions>();
    actions_->view = view_.get();
    seams_ = std::make_unique<Seams>(*this, *view_, *actions_);
    task_ = Run();
}

qe::Task GameScene::Run() {
    auto* game = new Game::GameMgmt();
    game->newMap = std::make_unique<Maps::GameMap>(factory_.get());
    // The view borrows the map, which the game owns, so it must not use this pointer after game_
    // is reset.
    view_->map = game->newMap.get();
    game->sceneLoad = loading;
    // Ownership passes to game_ before the first wait, so a scene destroyed in the middle of the
    // start still deletes the game.
    game_.reset(game);
    co_await game->SceneStart();
    // Undone by HideAnimations in OnDestroy.
    factory_->ShowAnimations();
    if (auto* p = S::ActPlayer()) {
        if (auto* ui = OnMapUI::Get()) ui->BuildMenus();
        (void)p;
    }
    // Set only after the whole start has succeeded, and before the listeners are told, so they
    // already find Ready true.
    ready_ = true;
    SceneReady()(2);
}

// While the start is running, a redraw is requested for each step and the game itself is not
// updated. The call that completes the task returns as well, so the first game update comes one
// call later.
void GameScene::Update() {
    if (!task_.Done()) {
        qe::RequestRedraw();
        try {
            task_.Step();
        } catch (...) {
            // The exception may come from the SceneReady call, after ready_ was set, so it is
            // taken back here. Replacing the task drops the failed coroutine before the error is
            // shown.
            ready_ = false;
            task_ = qe::Task{};
            StartFailed(std::current_exception());
        }
        return;
    }
    if (game_) game_->Update();
}

void GameScene::StartFailed(std::exception_ptr error) {
    // A script error was shown once already and comes wrapped: show what went wrong, not the wrapper.
    for (;;) {
        try {
            std::rethrow_exception(error);
        } catch (const Tools::ExceptionHandlerError& e) {
            auto* nested = dynamic_cast<const std::nested_exception*>(&e);
            // Each pass peels off one wrapper: a cause wrapped twice is reached after two rounds,
            // and the third ends the loop. A wrapper with nothing inside is reported itself.
            if (nested && nested->nested_ptr()) {
                error = nested->nested_ptr();
                continue;
            }
        } catch (...) {
        }
        break;
    }
    Tools::ErrorReport report;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        report = Tools::ExceptionHelper::Compose(e);
    } catch (...) {
        // A thrown value that is not a std::exception carries no text to read, so fixed words
        // stand in for it.
        report.kind = "unknown";
        report.message = "unknown error";
    }
    report.resetRound = false;  // there is no round to go back to
    qe::Log::Error("The game could not start: " + report.kind + ": " + report.message);
    SceneFailed()(2, report.kind + ": " + report.message);
    // Open windows must go before the failure window is created, or this loop would destroy that
    // one too.
    if (WindowsMgmt::self)
        for (auto* w : WindowsMgmt::self->GetAllOpenWindow()) w->ObjectDestroy();
    // Nothing of the half-built game stays on screen behind the window.
    if (loading) loading->FinishLoading();
    if (mapObject) mapObject->SetActive(false);
    if (onMapObject) onMapObject->SetActive(false);
    WindowPanelBuilder& w = WindowPanelBuilder::Create(report.title);
    report.FillPanel(*w.panel);
    // The lambda captures nothing, so it does not depend on this scene's state.
    w.panel->AddButton("to main menu", [] { qe::App::Get().LoadScene(0); });
    w.Finish(300);
    w.FitLabels();
}

void GameScene::OnDestroy() {
    // Running field animations point into this game's library and draw through this scene's map.
    Maps::AnimationObject::Running().clear();
    if (factory_) factory_->HideAnimations();
    // The seams go first: their destructor drops the active action while the game still exists,
    // and afterwards no caller reaches the view or the actions through them. The factory is
    // checked above because it exists only once Start has run.
    seams_.reset();
    game_.reset();
}

}  // namespace UI

namespace UI {
// Defined here because deleting through the unique_ptr members needs the complete types, which the
// header only declares. Members are destroyed in reverse order, so seams and game go before the
// actions, view and factory they refer to.
GameScene::~GameScene() = default;
}
