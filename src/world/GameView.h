#pragma once
// What the running game asks of the screen: the notification bar, windows, panels, menus, the camera,
// sounds, fog layers and the pictures of buildings and units. The game scene installs its view while it
// runs; qm::Compose installs the HeadlessView for benchmarks and window-less starts, so the rules never
// wait on drawing.
// Every operation is pure: a view that forgets one does not compile.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Seam.h"
#include "library/KVector.h"

namespace MapElements {
class MapElementInfo;
}
namespace Players {
class Player;
}
namespace UI {
class PanelBuilder;
}

namespace Game {

class Info;

// A choice offered in a window (nation development): a title, an icon, what choosing it does and the
// page shown beside the list while it is selected.
struct ViewChoice {
    std::string title;
    std::string icon;
    std::function<void()> perform;
    std::function<void(UI::PanelBuilder&)> detail;
};

class IGameView {
  public:
    virtual ~IGameView() = default;

    virtual void PlaySound(const std::string& key) = 0;
    virtual void PlayMusic(const std::string& key, bool loop) = 0;

    // The notification bar of the acting player.
    virtual void AddInfoButton(const std::shared_ptr<Info>& info) = 0;
    virtual void UpdateInfoBar() = 0;
    // A window with a title, rich text and "Ok" running ok (none: only the close button).
    virtual void ShowImportant(const std::string& title, const std::string& desc, std::function<void()> ok) = 0;
    // "You won" / "You lose" with their buttons.
    virtual void ShowWinLose(bool won) = 0;
    // Hot seat: covers the map with the line until the next player clicks; false when there is no
    // screen to cover. HandingOver holds until that click.
    virtual bool HandOver(const std::string& line) = 0;
    virtual bool HandingOver() const = 0;
    // A split window of choices ("Develop your nation") with help texts of a category.
    virtual void ShowChoices(const std::string& title, const std::string& button, std::vector<ViewChoice> choices,
                             const std::string& helpCategory) = 0;
    // The game-button rows of the player (categories "top" and "bottom").
    virtual void BuildMenu(Players::Player& player, const std::string& category) = 0;
    // Empties the building and unit panels.
    virtual void ClearPanels() = 0;
    // Shows the unit and building of a field in the panels.
    virtual void UpdatePanel(const Tools::KVector& pos) = 0;
    virtual void ShowPanelMessageError(const std::string& text, bool unitPanel) = 0;
    virtual void ShowMapMessageError(const std::string& text) = 0;
    virtual void MoveCamera(const Tools::KVector& pos) = 0;
    // The unit now shown in the unit panel, or none.
    virtual MapElements::MapElementInfo* ShownUnit() = 0;
    virtual void ViewOverlay(Players::Player& player, const std::string& id) = 0;

    // Fog layers of a player: made, a field's tile set or cleared, shown or hidden.
    virtual void FogCreateLayer(int playerId, int level, const std::string& name, int sortingOrder) = 0;
    virtual void FogSetTile(int playerId, int level, int x, int y, bool fogged) = 0;
    virtual void FogShow(int playerId, bool shown) = 0;

    // Buildings and units on screen.
    virtual void ElementPlaced(MapElements::MapElementInfo& info) = 0;
    virtual void ElementSprite(MapElements::MapElementInfo& info, const std::string& key) = 0;
    virtual void ElementTint(MapElements::MapElementInfo& info, float r, float g, float b, float a) = 0;
    virtual void ElementShown(MapElements::MapElementInfo& info, bool shown) = 0;
    // A walk along scene points, one second per point; each point and the end call back.
    virtual void ElementWalk(MapElements::MapElementInfo& info, const std::vector<Tools::KVector>& points,
                             std::function<void(size_t)> onPoint, std::function<void()> onEnd) = 0;
    virtual void ElementRemoved(MapElements::MapElementInfo& info) = 0;
    virtual void FieldAnimation(const Tools::KVector& pos, const std::string& animation) = 0;
};

// A walk with nothing to show: every point is reached at once, in order, then the end.
void WalkAtOnce(const std::vector<Tools::KVector>& points, const std::function<void(size_t)>& onPoint,
                const std::function<void()>& onEnd);

// Benchmarks and starts without a game scene: nothing is drawn, walks end at once.
class HeadlessView : public IGameView {
  public:
    void PlaySound(const std::string&) override {}
    void PlayMusic(const std::string&, bool) override {}
    void AddInfoButton(const std::shared_ptr<Info>&) override {}
    void UpdateInfoBar() override {}
    void ShowImportant(const std::string&, const std::string&, std::function<void()>) override {}
    void ShowWinLose(bool) override {}
    bool HandOver(const std::string&) override { return false; }
    bool HandingOver() const override { return false; }
    void ShowChoices(const std::string&, const std::string&, std::vector<ViewChoice>, const std::string&) override {}
    void BuildMenu(Players::Player&, const std::string&) override {}
    void ClearPanels() override {}
    void UpdatePanel(const Tools::KVector&) override {}
    void ShowPanelMessageError(const std::string&, bool) override {}
    void ShowMapMessageError(const std::string&) override {}
    void MoveCamera(const Tools::KVector&) override {}
    MapElements::MapElementInfo* ShownUnit() override { return nullptr; }
    void ViewOverlay(Players::Player&, const std::string&) override {}
    void FogCreateLayer(int, int, const std::string&, int) override {}
    void FogSetTile(int, int, int, int, bool) override {}
    void FogShow(int, bool) override {}
    void ElementPlaced(MapElements::MapElementInfo&) override {}
    void ElementSprite(MapElements::MapElementInfo&, const std::string&) override {}
    void ElementTint(MapElements::MapElementInfo&, float, float, float, float) override {}
    void ElementShown(MapElements::MapElementInfo&, bool) override {}
    void ElementWalk(MapElements::MapElementInfo&, const std::vector<Tools::KVector>& points,
                     std::function<void(size_t)> onPoint, std::function<void()> onEnd) override {
        WalkAtOnce(points, onPoint, onEnd);
    }
    void ElementRemoved(MapElements::MapElementInfo&) override {}
    void FieldAnimation(const Tools::KVector&, const std::string&) override {}
};

class GameView {
  public:
    static IGameView& Get();
    static qe::Seam<IGameView>& Seam();
};

}  // namespace Game
