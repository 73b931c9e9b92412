#pragma once
// The headless game fixture: an app on the headless backend with its own temporary per-user folders,
// frames advanced on demand, injected keys and pointer, and what was logged and played.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Seam.h"
#include "engine/headless/HeadlessBackend.h"

namespace qmtest {

class HeadlessApp {
  public:
    struct Options {
        std::filesystem::path dataDir = QM_TEST_DATA_DIR;
        qe::Vec2i screen{1280, 720};
        // Registers scenes and prefabs (the game's set-up, or a test's own scenes).
        std::function<void(qe::App&)> setup;
        // Loaded right after the set-up; -1 leaves the empty scene.
        int firstScene = -1;
    };

    HeadlessApp();
    explicit HeadlessApp(Options options);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    qe::App& App() { return qe::App::Get(); }
    qe::HeadlessBackend& Backend() { return *backend_; }
    qe::SceneObject& Root() { return App().Root(); }
    // The temporary folder holding config/, data/, state/, cache/ (the XDG folders of this run).
    const std::filesystem::path& TempDir() const { return temp_; }

    void Frames(int n = 1);
    // Frames until done() holds (checked before each frame); false when maxFrames pass first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 500);
    // Runs a whole sequence on the app's ticks (as the scene would); false when it is still running
    // after maxFrames.
    bool RunSequence(qe::Task task, qe::SceneObject* owner = nullptr, int maxFrames = 500);

    // --- log (entries since the fixture started) ---
    std::vector<qe::LogEntry> Log() const { return qe::Log::Entries(); }
    std::vector<std::string> Errors() const;
    bool Logged(const std::string& part, std::optional<qe::LogLevel> level = std::nullopt) const;
    void ClearLog() { qe::Log::ClearEntries(); }

    // --- sounds ---
    const std::vector<qe::PlayedSound>& Sounds() const { return backend_->Played(); }
    std::vector<std::string> SoundPaths() const;
    bool Played(const std::string& resPath) const;

    // --- input (each takes effect at the next frame) ---
    void KeyDown(qe::KeyCode key) { backend_->InjectKey(key, true); }
    void KeyUp(qe::KeyCode key) { backend_->InjectKey(key, false); }
    // Down for one frame, up in the next (two frames run).
    void PressKey(qe::KeyCode key);
    void MoveMouse(qe::Vec2 topLeft) { backend_->InjectMouseMove(topLeft); }
    // Pointer to the point, button down for one frame, up in the next (two frames run).
    void Click(qe::Vec2 topLeft, int button = 0);
    // Text typed into the focused field (one frame runs).
    void Type(const std::string& text);

  private:
    qe::HeadlessBackend* backend_ = nullptr;
    std::filesystem::path temp_;
    std::map<std::string, std::optional<std::string>> savedEnv_;
    // The scene loader a set-up installs (the game's scenes) goes with the app.
    std::optional<qe::ScopedSeam<void(int)>> sceneLoader_;
};

}  // namespace qmtest
