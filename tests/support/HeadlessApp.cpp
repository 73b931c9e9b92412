/*
 * Starts the global app on a headless backend and undoes its changes to the process at the end.
 * The constructor redirects the per-user folders before anything reads them, then starts the app,
 * runs the set-up and loads the first scene. After that time moves only through Frames and the
 * helpers built on it.
 */
#include "support/HeadlessApp.h"

#include <cstdlib>
#include <random>

#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "world/GameMgmt.h"

namespace qmtest {

namespace fs = std::filesystem;

HeadlessApp::HeadlessApp() : HeadlessApp(Options{}) {}

HeadlessApp::HeadlessApp(Options options) {
    // Installs the current loader over itself, so whatever a set-up exchanges later is undone when
    // this member goes, after the destructor's body.
    sceneLoader_.emplace(Game::GameMgmt::SceneLoader(), Game::GameMgmt::SceneLoader().Current());
    std::random_device rd;
    temp_ = fs::temp_directory_path() / ("qm-test-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(temp_);
    for (auto [var, sub] : {std::pair{"XDG_CONFIG_HOME", "config"},
                            {"XDG_DATA_HOME", "data"},
                            {"XDG_STATE_HOME", "state"},
                            {"XDG_CACHE_HOME", "cache"}}) {
        const char* old = std::getenv(var);
        // An unset variable is kept as nullopt, apart from an empty one, so the destructor can
        // unset it again.
        savedEnv_[var] = old ? std::optional<std::string>(old) : std::nullopt;
        fs::create_directories(temp_ / sub);
        setenv(var, (temp_ / sub).c_str(), 1);
    }
    qe::App::Reset();
    qe::Prefs::Reload();
    qe::Log::ClearEntries();
    qe::Resources::SetRoot(options.dataDir);

    auto backend = std::make_unique<qe::HeadlessBackend>();
    // The plain pointer is taken before ownership moves to the app, and serves until the app is
    // reset.
    backend_ = backend.get();
    qe::WindowOptions window;
    window.width = options.screen.x;
    window.height = options.screen.y;
    App().Start(std::move(backend), window);
    if (options.setup) options.setup(App());
    if (options.firstScene >= 0) App().LoadSceneNow(options.firstScene);
}

HeadlessApp::~HeadlessApp() {
    // The app goes first, while the variables still point to the temporary folders.
    qe::App::Reset();
    for (auto& [var, value] : savedEnv_) {
        if (value)
            setenv(var.c_str(), value->c_str(), 1);
        else
            unsetenv(var.c_str());
    }
    qe::Prefs::Reload();
    std::error_code ec;
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    fs::remove_all(temp_, ec);
}

void HeadlessApp::Frames(int n) {
    for (int i = 0; i < n; ++i) App().Frame();
}

bool HeadlessApp::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        App().Frame();
    }
    // Checks once more, so a condition met by the very last frame still counts.
    return done();
}

bool HeadlessApp::RunSequence(qe::Task task, qe::SceneObject* owner, int maxFrames) {
    qe::SequenceId id = App().StartSequence(std::move(task), owner);
    return RunUntil([&] { return !App().SequenceRunning(id); }, maxFrames);
}

std::vector<std::string> HeadlessApp::Errors() const {
    std::vector<std::string> out;
    for (auto& e : qe::Log::Entries())
        if (e.level == qe::LogLevel::Error) out.push_back(e.text);
    return out;
}

bool HeadlessApp::Logged(const std::string& part, std::optional<qe::LogLevel> level) const {
    for (auto& e : qe::Log::Entries())
        if ((!level || e.level == *level) && e.text.find(part) != std::string::npos) return true;
    return false;
}

std::vector<std::string> HeadlessApp::SoundPaths() const {
    std::vector<std::string> out;
    for (auto& s : Sounds()) out.push_back(s.path);
    return out;
}

bool HeadlessApp::Played(const std::string& resPath) const {
    for (auto& s : Sounds())
        if (s.path == resPath) return true;
    return false;
}

void HeadlessApp::PressKey(qe::KeyCode key) {
    KeyDown(key);
    // Without a frame between down and up, no frame would run with the key held.
    Frames(1);
    KeyUp(key);
    Frames(1);
}

void HeadlessApp::Click(qe::Vec2 p, int button) {
    MoveMouse(p);
    backend_->InjectMouseButton(button, true);
    Frames(1);
    backend_->InjectMouseButton(button, false);
    Frames(1);
}

void HeadlessApp::Type(const std::string& text) {
    backend_->InjectText(text);
    Frames(1);
}

}  // namespace qmtest
