#include "engine/App.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Guard.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Prefabs.h"
#include "engine/Redraw.h"
#include "engine/Render.h"
#include "engine/Services.h"
#include "engine/Sprite.h"
#include "engine/Tween.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlBackend.h"

// The widget layer hooks into the frame when it is there (it is built on this runtime).
#if __has_include("engine/ui/Frame.h")
#include "engine/ui/Frame.h"
#define QE_HAS_UI 1
#else
#define QE_HAS_UI 0
#endif

namespace qe {

struct App::Sequence {
    SequenceId id;
    Task task;
    Handle<SceneObject> owner;
    bool owned = false;
    bool stopped = false;
};

namespace {
// The screen of the started app: its backend's window.
struct StartedScreen final : Screen {
    Backend* backend = nullptr;
    float Dpi() override { return backend->Dpi(); }
    int Width() override { return backend->ScreenSize().x; }
    void SetFullscreen(bool on) override { backend->SetFullscreen(on); }
    bool IsFullscreen() override { return backend->IsFullscreen(); }
};
StartedScreen& BackendScreen() {
    static StartedScreen screen;
    return screen;
}

std::unique_ptr<App>& Instance() {
    static std::unique_ptr<App> app;
    return app;
}

// Calls OnDestroy on every component of a subtree that is being freed, children first.
void CallOnDestroy(SceneObject& object, std::vector<Component*> (*components)(SceneObject&),
                   std::vector<SceneObject*> (*children)(SceneObject&)) {
    for (SceneObject* child : children(object)) CallOnDestroy(*child, components, children);
    for (Component* c : components(object)) Guarded("OnDestroy", [&] { c->OnDestroy(); });
}
}  // namespace

void RequestRedraw() { App::Get().RequestRedraw(); }

App& App::Get() {
    auto& app = Instance();
    if (!app) app.reset(new App());
    return *app;
}

void App::Reset() {
    auto& app = Instance();
    if (app) {
        app->sequences_.clear();
        app->root_->MarkDestroyed();
        app->persistent_->MarkDestroyed();
        app->deadObjects_.push_back(std::move(app->root_));
        app->deadObjects_.push_back(std::move(app->persistent_));
        app->root_ = std::make_unique<SceneObject>("Scene");
        app->persistent_ = std::make_unique<SceneObject>("Persistent");
        app->FreeGraveyard();
    }
#if QE_HAS_UI
    Guarded("UI reset", [] { ui::UiSystem::Get().Reset(); });
#endif
    Services::ScreenSeam().Exchange(&WindowlessScreen::Shared());
    Sprites::ClearCache();
    Audio::Reset();
    Prefabs::Clear();
    SortingLayers::Define({"Default"});
    Tweens::CancelAll();
    Input::Reset();
    app.reset(new App());
}

App::App()
    : backend_(std::make_unique<HeadlessBackend>()), root_(std::make_unique<SceneObject>("Scene")),
      persistent_(std::make_unique<SceneObject>("Persistent")) {}

App::~App() {
    sequences_.clear();
    deadObjects_.clear();
    deadComponents_.clear();
    root_.reset();
    persistent_.reset();
}

Backend& App::GetBackend() { return *backend_; }

bool App::Start(const AppOptions& options) {
    if (options.backend == AppOptions::BackendKind::Sdl) {
        SdlOptions sdl;
        sdl.offscreen = options.offscreen;
        sdl.softwareRenderer = options.softwareRenderer;
        sdl.audio = options.audio;
        auto backend = MakeSdlBackend(sdl);
        if (!backend) return false;
        return Start(std::move(backend), options.window);
    }
    return Start(std::make_unique<HeadlessBackend>(), options.window);
}

bool App::Start(std::unique_ptr<Backend> backend, const WindowOptions& window) {
    if (!backend->Open(window)) {
        Log::Error(std::string("Could not open the ") + backend->Name() + " backend");
        return false;
    }
    Sprites::ClearCache();
    Audio::ClearCache();
    backend_ = std::move(backend);
    vsync_ = window.vsync;
    BackendScreen().backend = backend_.get();
    Services::ScreenSeam().Exchange(&BackendScreen());
    Input::SetScreenSize(backend_->ScreenSize());
#if QE_HAS_UI
    // The painter of an earlier backend measures with that backend until the first drawing: text
    // measured before it (a window opened before the first frame) goes by the plain measure.
    ui::UiSystem::Get().SetPainter(nullptr);
#endif
    lastClock_ = backend_->Now();
    started_ = true;
    quitDone_ = false;
    return true;
}

void App::SetVsync(bool on) {
    vsync_ = on;
    backend_->SetVsync(on);
}

int App::Run() {
    while (!quitDone_) Frame();
    Shutdown();
    return 0;
}

void App::Shutdown() {
    sequences_.clear();
    for (auto* root : {&root_, &persistent_}) {
        std::string name = (*root)->Name();
        (*root)->MarkDestroyed();
        Bury(std::move(*root));
        *root = std::make_unique<SceneObject>(name);
    }
    FreeGraveyard();
#if QE_HAS_UI
    Guarded("UI reset", [] { ui::UiSystem::Get().Reset(); });
#endif
    sequences_.clear();
    sceneIndex_ = -1;
    pendingScene_ = -1;
    Services::ScreenSeam().Exchange(&WindowlessScreen::Shared());
    Sprites::ClearCache();
    Audio::ClearCache();
    // A headless backend stays: tests keep a pointer to it and read its record after a run.
    if (std::string_view(backend_->Name()) != "headless") backend_ = std::make_unique<HeadlessBackend>();
    started_ = false;
}

void App::Frame() {
    if (!started_) Start(std::make_unique<HeadlessBackend>());
    // Our own limiter: vsync is off by default and the game asks for 30 frames per second. It waits
    // before a frame, not after one, so what a frame drew is on screen without delay.
    if (holdNextFrame_ && targetFrameRate_ > 0 && !backend_->FixedFrameTime()) {
        double next = lastFrameStart_ + 1.0 / targetFrameRate_;
        double now = backend_->Now();
        if (next > now) backend_->Sleep(next - now);
    }
    inFrame_ = true;
    double frameStart = backend_->Now();
    lastFrameStart_ = frameStart;
    double dt;
    if (auto fixed = backend_->FixedFrameTime()) {
        dt = *fixed;
    } else {
        // A long stall (a debugger, a dragged window) must not turn into a burst of ticks.
        dt = std::clamp(frameStart - lastClock_, 0.0, 0.25);
    }
    lastClock_ = frameStart;
    deltaTime_ = frameCount_ == 0 && !backend_->FixedFrameTime() ? FixedDeltaTime : dt;
    time_ += deltaTime_;

    Input::BeginFrame();
    events_.clear();
    backend_->PollEvents(events_);
    bool changed = !events_.empty() || backend_->TakeExposed();
    for (const InputEvent& e : events_) {
        if (e.type == InputEvent::Type::Quit) Quit();
        Input::Apply(e);
    }
    Input::SetScreenSize(backend_->ScreenSize());

    Http::Poll();
#if QE_HAS_UI
    Guarded("UI", [] { ui::RunFrame(); });
#endif
    UpdateComponents();

    tickAccumulator_ += deltaTime_;
    int ticks = 0;
    while (tickAccumulator_ >= FixedDeltaTime - 1e-9) {
        tickAccumulator_ -= FixedDeltaTime;
        ++tickCount_;
        changed |= StepSequences();
        if (++ticks == 5) {
            tickAccumulator_ = 0;
            break;
        }
    }
    // A tween ending this frame still has its last position to show.
    changed |= Tweens::Count() > 0;
    Tweens::Update(float(deltaTime_));

    bool covered = false;
#if QE_HAS_UI
    covered = ui::ScreenCovered();
#endif
    if (ShouldDraw(frameStart, changed, covered)) {
        Camera* camera = covered ? nullptr : MainCamera();
        backend_->BeginFrame(camera ? camera->background : Color::Black());
        if (!covered) Guarded("Drawing", [&] { DrawScene(*backend_, {root_.get(), persistent_.get()}); });
#if QE_HAS_UI
        Guarded("UI drawing", [&] { ui::DrawFrame(*backend_); });
#endif
        backend_->EndFrame();
    }

    inFrame_ = false;
    sceneSwitched_ = false;
    EndOfFrame();
    ++frameCount_;

    // The next frame is held back to the target rate, unless this one was behind a cover or
    // built a new scene: work behind a cover and the build of a scene are not held back.
    holdNextFrame_ = !covered && !sceneSwitched_;
}

bool App::ShouldDraw(double frameStart, bool changed, bool covered) {
    Camera* camera = covered ? nullptr : MainCamera();
    CameraState cam;
    if (camera) {
        cam = {camera, camera->Object().WorldPosition(), camera->orthographicSize, camera->background,
               camera->Screen()};
    }
    changed |= redrawRequested_ || SceneObject::TreeVersion() != drawnTreeVersion_ || !(cam == drawnCamera_) ||
               covered != drawnCovered_;
    pendingChange_ |= changed;
    // A cover is first drawn when it has been up for one interval: a load shorter than that leaves
    // the last picture on screen instead of flashing the loading screen.
    if (covered && !coverShown_) coverSince_ = frameStart;
    coverShown_ = covered;
    double since = frameStart - (covered ? std::max(lastDrawTime_, coverSince_) : lastDrawTime_);
    bool draw = !drawOnlyChanges_ || since >= IdleDrawInterval - 1e-9 || (!covered && drawnCovered_) ||
                (pendingChange_ && (!covered || since >= CoverDrawInterval - 1e-9));
    lastFrameDrawn_ = draw;
    if (!draw) return false;
    ++drawnFrames_;
    lastDrawTime_ = frameStart;
    pendingChange_ = false;
    redrawRequested_ = false;
    drawnCovered_ = covered;
    drawnCamera_ = cam;
    // Drawing may lay out widgets, which changes nothing the next frame must show again.
    drawnTreeVersion_ = SceneObject::TreeVersion();
    return true;
}

void App::UpdateComponents() {
    if (updateListVersion_ != SceneObject::TreeVersion()) {
        updateList_.clear();
        for (SceneObject* root : {root_.get(), persistent_.get()})
            root->Visit(false, [&](SceneObject& o) {
                for (auto& c : o.components_)
                    if (!c->destroyed_) updateList_.emplace_back(c.get());
                return true;
            });
        updateListVersion_ = SceneObject::TreeVersion();
    }
    // While the tree is as gathered every listed component is shown; after a change the callbacks
    // made, each one is asked again.
    auto runs = [&](Component* c) {
        if (!c) return false;
        if (updateListVersion_ == SceneObject::TreeVersion()) return c->enabled_ && !c->destroyed_;
        return c->IsActiveAndEnabled();
    };
    // Indexed: a Start may make new objects, which gathers nothing until the next frame.
    for (size_t i = 0, n = updateList_.size(); i < n; ++i) {
        Component* c = updateList_[i].Get();
        if (!runs(c) || c->started_) continue;
        c->started_ = true;
        Guarded("Start", [&] { c->Start(); });
    }
    for (auto& h : updateList_) {
        Component* c = h.Get();
        if (!runs(c) || !c->started_) continue;
        Guarded("Update", [&] { c->Update(); });
    }
}

SequenceId App::StartSequence(Task task, SceneObject* owner) {
    SequenceId id = nextSequence_++;
    if (owner && owner->Destroyed()) return id;
    auto seq = std::make_unique<Sequence>();
    seq->id = id;
    seq->task = std::move(task);
    seq->owner = Handle<SceneObject>(owner);
    seq->owned = owner != nullptr;
    Sequence* s = seq.get();
    sequences_.push_back(std::move(seq));
    // The first step runs at once, so a sequence has started when StartSequence returns.
    if (!Guarded("Sequence", [&] { s->task.Step(); }) || s->task.Done()) s->stopped = true;
    return id;
}

void App::StopSequence(SequenceId id) {
    // Only marked here: the sequence may be the one running right now.
    for (auto& s : sequences_)
        if (s->id == id) s->stopped = true;
}

bool App::SequenceRunning(SequenceId id) const {
    for (auto& s : sequences_)
        if (s->id == id) return !s->stopped && !s->task.Done() && (!s->owned || s->owner);
    return false;
}

bool App::StepSequences() {
    // Sequences started during this tick have taken their first step already.
    size_t count = sequences_.size();
    bool stepped = false;
    for (size_t i = 0; i < count; ++i) {
        Sequence* s = sequences_[i].get();
        if (s->stopped) continue;
        if (s->owned && !s->owner) {
            s->stopped = true;
            continue;
        }
        stepped = true;
        if (!Guarded("Sequence", [&] { s->task.Step(); }) || s->task.Done()) s->stopped = true;
    }
    // The frames go after the loop, never while one of them runs.
    std::vector<std::unique_ptr<Sequence>> finished;
    for (auto& s : sequences_)
        if (s->stopped || (s->owned && !s->owner)) finished.push_back(std::move(s));
    std::erase(sequences_, nullptr);
    finished.clear();
    return stepped;
}

void App::Bury(std::unique_ptr<SceneObject> object) { deadObjects_.push_back(std::move(object)); }
void App::Bury(std::unique_ptr<Component> component) { deadComponents_.push_back(std::move(component)); }

void App::FreeGraveyard() {
    // OnDestroy may destroy more, so go until nothing is left.
    while (!deadObjects_.empty() || !deadComponents_.empty()) {
        auto objects = std::move(deadObjects_);
        auto components = std::move(deadComponents_);
        deadObjects_.clear();
        deadComponents_.clear();
        for (auto& c : components) Guarded("OnDestroy", [&] { c->OnDestroy(); });
        for (auto& o : objects)
            CallOnDestroy(
                *o,
                [](SceneObject& x) {
                    std::vector<Component*> out;
                    for (auto& c : x.components_) out.push_back(c.get());
                    return out;
                },
                [](SceneObject& x) { return x.Children(); });
        // Sequences owned by what goes now stop before their owner's memory does.
        std::vector<std::unique_ptr<Sequence>> stopped;
        for (auto& s : sequences_)
            if (s->owned && !s->owner) stopped.push_back(std::move(s));
        std::erase(sequences_, nullptr);
        stopped.clear();
    }
}

void App::EndOfFrame() {
    FreeGraveyard();
    if (pendingScene_ >= 0 && !quitPending_) {
        int index = std::exchange(pendingScene_, -1);
        SwitchScene(index);
    }
    if (quitPending_) quitDone_ = true;
}

void App::RegisterScene(int index, SceneFactory factory) {
    for (auto& [i, f] : factories_)
        if (i == index) {
            f = std::move(factory);
            return;
        }
    factories_.emplace_back(index, std::move(factory));
}

bool App::HasScene(int index) const {
    for (auto& [i, f] : factories_)
        if (i == index) return true;
    return false;
}

void App::LoadScene(int index) {
    if (!HasScene(index)) {
        Log::Error("LoadScene: no scene " + std::to_string(index));
        return;
    }
    pendingScene_ = index;
}

void App::LoadSceneNow(int index) {
    if (!HasScene(index)) {
        Log::Error("LoadScene: no scene " + std::to_string(index));
        return;
    }
    // Switching under a running callback would free the object or the sequence that asked.
    if (inFrame_) {
        pendingScene_ = index;
        return;
    }
    pendingScene_ = -1;
    SwitchScene(index);
}

void App::SwitchScene(int index) {
    root_->MarkDestroyed();
    Bury(std::move(root_));
    root_ = std::make_unique<SceneObject>("Scene");
    FreeGraveyard();
#if QE_HAS_UI
    Guarded("UI reset", [] { ui::UiSystem::Get().Reset(); });
#endif
    sceneIndex_ = index;
    sceneSwitched_ = true;
    SceneFactory factory;
    for (auto& [i, f] : factories_)
        if (i == index) factory = f;
    // A load asked by the factory itself waits for the next frame's end.
    bool wasInFrame = std::exchange(inFrame_, true);
    Guarded(("Scene " + std::to_string(index)).c_str(), [&] { factory(*root_); });
    inFrame_ = wasInFrame;
}

void App::Quit() { quitPending_ = true; }

SceneObject* App::Find(std::string_view name) {
    if (SceneObject* o = root_->Find(name)) return o;
    return persistent_->Find(name);
}

Camera* App::MainCamera() {
    // Asked several times a frame: the walk is done again only when the tree has changed.
    if (cameraVersion_ == SceneObject::TreeVersion()) return mainCamera_.Get();
    mainCamera_.Reset();
    for (SceneObject* root : {root_.get(), persistent_.get()})
        for (Camera* c : root->GetComponentsInChildren<Camera>(false))
            if (!mainCamera_ && c->IsActiveAndEnabled()) mainCamera_ = c;
    cameraVersion_ = SceneObject::TreeVersion();
    return mainCamera_.Get();
}

bool App::SaveScreenshot(const std::string& file) { return backend_->SaveScreenshot(file); }

}  // namespace qe
