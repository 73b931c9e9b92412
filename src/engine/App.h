#pragma once
// The application: owns the backend and the scene, and runs the frame loop.
// A frame: events -> HTTP poll -> Start of new components -> fixed ticks (50 Hz; each tick advances
// every running sequence once) -> Update of shown components -> tweens -> drawing -> end of frame
// (destroyed objects freed, then a requested scene load or quit).
// A frame is drawn only when something may have changed on screen: an input or window event, a
// sequence step, a running tween, the camera, the scene tree, or a component's RequestRedraw(); and
// once per IdleDrawInterval regardless. Updates, ticks and sequences run every frame either way.
// While a screen cover (a loading screen) is shown, only it is drawn, at most once per
// CoverDrawInterval and first when it has been up that long, and the frame cap does not sleep.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Backend.h"
#include "engine/SceneObject.h"
#include "engine/Task.h"

namespace qe {

class Camera;

struct AppOptions {
    enum class BackendKind { Headless, Sdl };
    BackendKind backend = BackendKind::Headless;
    WindowOptions window;
    bool offscreen = false;         // SDL offscreen video driver (screenshots, benchmarks)
    bool softwareRenderer = false;  // SDL software renderer
    bool audio = true;              // open the SDL mixer (the headless backend records regardless)

    // A picture without a screen (screenshots, benchmarks, scene tests): no window shown, pixels
    // drawn by the CPU, no sound device.
    static AppOptions Offscreen(int width = 1280, int height = 720) {
        AppOptions o;
        o.backend = BackendKind::Sdl;
        o.window.width = width;
        o.window.height = height;
        o.offscreen = true;
        o.softwareRenderer = true;
        o.audio = false;
        return o;
    }
};

using SequenceId = int;

class App {
  public:
    static App& Get();
    // A fresh app on a new headless backend (tests); the old scene is freed without callbacks' order
    // guarantees beyond OnDestroy being called.
    static void Reset();

    // --- start and run ---
    // Opens the backend; false (logged) when the window cannot be made.
    bool Start(const AppOptions& options);
    // Uses an already made backend (tests pass a HeadlessBackend they keep a pointer to).
    bool Start(std::unique_ptr<Backend> backend, const WindowOptions& window = {});
    // Frames until Quit(), then Shutdown(); returns 0.
    int Run();
    // Frees the scene and the persistent objects (OnDestroy called), stops every sequence and closes the
    // window, while the rest of the program is still alive. The app falls back to a headless backend.
    void Shutdown();
    // One frame.
    void Frame();
    bool Running() const { return started_ && !quitDone_; }
    bool QuitRequested() const { return quitDone_; }
    Backend& GetBackend();

    // --- scenes by build index (0 title, 1 transit, 2 game, 3 mods) ---
    using SceneFactory = std::function<void(SceneObject& root)>;
    void RegisterScene(int index, SceneFactory factory);
    bool HasScene(int index) const;
    // Deferred to the end of the frame; asking again in the same frame keeps the last index. An unknown
    // index is logged and ignored.
    void LoadScene(int index);
    // Loads immediately (start-up, tests); asked during a frame it waits for the frame's end like LoadScene.
    void LoadSceneNow(int index);
    int SceneIndex() const { return sceneIndex_; }
    // The loaded scene's root; objects that are not children of it are not part of the scene.
    SceneObject& Root() { return *root_; }
    // Objects kept across scene loads (the log console, the music player).
    SceneObject& PersistentRoot() { return *persistent_; }
    // Quit at the end of the frame; idempotent.
    void Quit();

    // --- scene lookups (scene, then persistent objects; destroyed objects never) ---
    SceneObject* Find(std::string_view name);
    template <class T> T* FindComponent(bool includeInactive = true) {
        if (T* t = root_->GetComponentInChildren<T>(includeInactive)) return t;
        return persistent_->GetComponentInChildren<T>(includeInactive);
    }
    // The first shown, enabled camera in scene order.
    Camera* MainCamera();

    // --- step sequences ---
    // Takes the first step at once, then one step per fixed tick until the end. With an owner, the
    // sequence stops (its frames destroyed) when the owner is destroyed. An exception escaping it is
    // logged at error level and ends it. Ownerless sequences survive scene loads.
    SequenceId StartSequence(Task task, SceneObject* owner = nullptr);
    void StopSequence(SequenceId id);
    bool SequenceRunning(SequenceId id) const;

    // --- time ---
    double Time() const { return time_; }            // seconds since start (frame start)
    double DeltaTime() const { return deltaTime_; }  // seconds of the last frame
    static constexpr double FixedDeltaTime = 0.02;   // 50 Hz
    int64_t FrameCount() const { return frameCount_; }
    int64_t TickCount() const { return tickCount_; }
    // Frames per second the loop aims at (0 = as fast as possible or vsync). The game sets 30.
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps < 0 ? 0 : fps; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetVsync(bool on);

    // --- drawing ---
    // Asks for the next frame to be drawn (an animation showing a new picture, a pulse).
    void RequestRedraw() { redrawRequested_ = true; }
    // Off: every frame is drawn (the default of the headless backend, so tests see every frame).
    void SetDrawOnlyChanges(bool on) { drawOnlyChanges_ = on; }
    bool LastFrameDrawn() const { return lastFrameDrawn_; }
    int64_t DrawnFrameCount() const { return drawnFrames_; }
    static constexpr double IdleDrawInterval = 1.0;
    static constexpr double CoverDrawInterval = 1.0 / 30;

    // Writes the last drawn frame as a PNG.
    bool SaveScreenshot(const std::string& file);

    ~App();

  private:
    App();
    struct Sequence;
    bool StepSequences();
    void UpdateComponents();
    bool ShouldDraw(double frameStart, bool changed, bool covered);
    void EndOfFrame();
    void FreeGraveyard();
    void SwitchScene(int index);
    friend class SceneObject;
    friend class Component;
    void Bury(std::unique_ptr<SceneObject> object);
    void Bury(std::unique_ptr<Component> component);

    std::unique_ptr<Backend> backend_;
    std::unique_ptr<SceneObject> root_;
    std::unique_ptr<SceneObject> persistent_;
    std::vector<std::unique_ptr<SceneObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<std::pair<int, SceneFactory>> factories_;
    std::vector<std::unique_ptr<Sequence>> sequences_;
    std::vector<InputEvent> events_;
    SequenceId nextSequence_ = 1;
    int sceneIndex_ = -1;
    int pendingScene_ = -1;
    bool quitPending_ = false;
    bool quitDone_ = false;
    bool started_ = false;
    double time_ = 0, deltaTime_ = 0, tickAccumulator_ = 0, lastClock_ = 0;
    int64_t frameCount_ = 0, tickCount_ = 0;
    int targetFrameRate_ = 0;
    bool vsync_ = false;
    bool inFrame_ = false;
    bool sceneSwitched_ = false;
    bool holdNextFrame_ = false;
    double lastFrameStart_ = 0;

    // The components of shown objects in scene order, kept while the tree does not change.
    std::vector<Handle<Component>> updateList_;
    Handle<Camera> mainCamera_;
    uint64_t cameraVersion_ = ~uint64_t(0);
    uint64_t updateListVersion_ = ~uint64_t(0);

    // What the last drawn frame showed, to tell whether the next one must be drawn.
    bool drawOnlyChanges_ = true;
    bool redrawRequested_ = true;
    bool pendingChange_ = true;
    bool lastFrameDrawn_ = false;
    bool drawnCovered_ = false;
    bool coverShown_ = false;
    double coverSince_ = 0;
    int64_t drawnFrames_ = 0;
    double lastDrawTime_ = -1e9;
    uint64_t drawnTreeVersion_ = ~uint64_t(0);
    struct CameraState {
        const Camera* camera = nullptr;
        Vec2 position;
        float size = 0;
        Color background;
        Vec2i screen;
        bool operator==(const CameraState&) const = default;
    } drawnCamera_;
};

}  // namespace qe
