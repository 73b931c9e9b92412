#pragma once
// The game scene (build index 2): the main camera with its glide, the map, the on-map interface with
// its panels and bars, the window root, and the controller that runs the game's start and its turns.
#include <exception>
#include <map>
#include <memory>

#include "engine/SceneObject.h"
#include "engine/Task.h"

namespace Maps {
class EngineTileLayerFactory;
}
namespace Game {
class GameMgmt;
}

namespace UI {

class GameSceneView;
class GameSceneActions;

class GameSceneBuilder {
  public:
    static void Build(qe::SceneObject& root);
};

// Starts the game from the start configuration (reading the libraries first when the scene is the
// first one shown) and steps its sequences every frame.
class GameScene : public qe::Component {
  public:
    qe::Handle<qe::SceneObject> mapObject;
    qe::Handle<qe::SceneObject> onMapObject;
    class LoadingScreen* loading = nullptr;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool Ready() const { return ready_; }
    // The running game scene, or none.
    static GameScene* Get();
    ~GameScene() override;

  private:
    // What the scene installs for as long as it runs.
    struct Seams;
    qe::Task Run();
    // A start that failed: one window with the cause, whose button leads back to the title menu.
    void StartFailed(std::exception_ptr error);
    qe::Task task_;
    bool ready_ = false;
    std::unique_ptr<Maps::EngineTileLayerFactory> factory_;
    std::unique_ptr<GameSceneView> view_;
    std::unique_ptr<GameSceneActions> actions_;
    std::unique_ptr<Game::GameMgmt> game_;
    std::unique_ptr<Seams> seams_;
};

}  // namespace UI
