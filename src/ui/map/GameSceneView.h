#pragma once
// What the world asks of the screen, answered by the game scene: its map pictures, panels, fog and
// selection marks, sounds and info buttons.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/TileMap.h"
#include "world/GameView.h"

namespace qe {
class SceneObject;
}
namespace Maps {
class EngineTileLayerFactory;
class GameMap;
}  // namespace Maps
namespace Units {
class UnitAnimator;
}

namespace UI {

class OnMapUI;
class PictureTicker;
class UnitPictures;

// What the world and the actions ask of the screen, answered by the game scene.
class GameSceneView : public Game::IGameView {
  public:
    Maps::EngineTileLayerFactory* factory = nullptr;
    // The fog and the selection marks are drawn with its tiles.
    const Maps::GameMap* map = nullptr;
    PictureTicker* ticker = nullptr;

    // An animator that starts or stops is ticked until its picture stands.
    void AnimatorChanged(Units::UnitAnimator& animator);

    OnMapUI* ui();

    ~GameSceneView() override;

    // --- world ---
    void PlaySound(const std::string& key) override;
    void PlayMusic(const std::string& key, bool loop) override;
    void AddInfoButton(const std::shared_ptr<Game::Info>& info) override;
    void UpdateInfoBar() override;
    void ShowImportant(const std::string& title, const std::string& desc, std::function<void()> ok) override;
    void ShowWinLose(bool won) override;
    bool HandOver(const std::string& line) override;
    bool HandingOver() const override;
    void ShowChoices(const std::string& title, const std::string& button, std::vector<Game::ViewChoice> choices,
                     const std::string& helpCategory) override;
    void BuildMenu(Players::Player& player, const std::string& category) override;
    void ClearPanels() override;
    void UpdatePanel(const Tools::KVector& pos) override;
    void ShowPanelMessageError(const std::string& text, bool unitPanel) override;
    void ShowMapMessageError(const std::string& text) override;
    void MoveCamera(const Tools::KVector& pos) override;
    MapElements::MapElementInfo* ShownUnit() override;
    // The choice is the player's option already; it is drawn with the acting player's sight.
    void ViewOverlay(Players::Player&, const std::string& id) override;
    void FieldAnimation(const Tools::KVector& pos, const std::string& animation) override;

    void FogCreateLayer(int playerId, int level, const std::string& name, int sortingOrder) override;
    void FogSetTile(int playerId, int level, int x, int y, bool fogged) override;
    void FogShow(int playerId, bool shown) override;

    void ElementPlaced(MapElements::MapElementInfo& info) override;
    void ElementSprite(MapElements::MapElementInfo& info, const std::string& key) override;
    void ElementTint(MapElements::MapElementInfo& info, float r, float g, float b, float a) override;
    void ElementShown(MapElements::MapElementInfo& info, bool shown) override;
    void ElementWalk(MapElements::MapElementInfo& info, const std::vector<Tools::KVector>& points,
                     std::function<void(size_t)> onPoint, std::function<void()> onEnd) override;
    void ElementRemoved(MapElements::MapElementInfo& info) override;

    void SetSelectionTile(const Tools::KVector& pos, int tile);

  private:
    qe::SceneObject* Object(MapElements::MapElementInfo& info);
    void Refresh(MapElements::MapElementInfo& info, qe::SceneObject& obj);
    qe::TileMap* Selection(int level);

    std::unordered_map<int64_t, qe::Handle<qe::SceneObject>> elements_;
    std::vector<int> walks_;
    std::unordered_map<const Units::UnitAnimator*, qe::Handle<UnitPictures>> pictures_;
    std::map<std::pair<int, int>, qe::TileMap*> fog_;
    std::map<int, qe::TileMap*> selection_;
    qe::TilePtr fogTile_;
    std::map<size_t, qe::TilePtr> selectTiles_;
    int shownFog_ = -1;
    qe::Handle<qe::SceneObject> handOver_;
};

}  // namespace UI
