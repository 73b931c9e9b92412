#pragma once
// What the running game asks of the screen: the notification bar, windows, panels, menus, the camera,
// sounds, fog layers and the pictures of buildings and units. The game scene installs its view; without
// one (tests, benchmarks, headless starts) every call is a no-op, so the rules never wait on drawing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/KVector.h"

namespace MapElements {
class MapElementInfo;
}
namespace Players {
class Player;
}

namespace Game {

class Info;

// A choice offered in a window (nation development): a title, an icon and what choosing it does.
struct ViewChoice {
    std::string title;
    std::string icon;
    std::function<void()> perform;
};

class IGameView {
public:
    virtual ~IGameView() = default;

    // Loading screen lines; both return at once headless.
    virtual void ShowMessage(const std::string& text) {}
    virtual void ShowSubMessage(const std::string& text) {}
    virtual void FinishLoading() {}

    virtual void PlaySound(const std::string& key) {}
    virtual void PlayMusic(const std::string& key, bool loop) {}

    // The notification bar of the acting player.
    virtual void AddInfoButton(const std::shared_ptr<Info>& info) {}
    virtual void UpdateInfoBar() {}
    // A window with a title, rich text and "Ok" running ok (none: only the close button).
    virtual void ShowImportant(const std::string& title, const std::string& desc, std::function<void()> ok) {}
    // "You won" / "You lose" with their buttons.
    virtual void ShowWinLose(bool won) {}
    // A split window of choices ("Develop your nation") with help texts of a category.
    virtual void ShowChoices(const std::string& title, const std::string& button, std::vector<ViewChoice> choices,
                             const std::string& helpCategory) {}
    // The game-button rows of the player (categories "top" and "bottom").
    virtual void BuildMenu(Players::Player& player, const std::string& category) {}
    // Empties the building and unit panels.
    virtual void ClearPanels() {}
    // Shows the unit and building of a field in the panels.
    virtual void UpdatePanel(const Tools::KVector& pos) {}
    virtual void ShowPanelMessageError(const std::string& text, bool unitPanel) {}
    virtual void ShowMapMessageError(const std::string& text) {}
    virtual void MoveCamera(const Tools::KVector& pos) {}
    // The unit now shown in the unit panel, or none.
    virtual MapElements::MapElementInfo* ShownUnit() { return nullptr; }
    virtual void ViewOverlay(Players::Player& player, const std::string& id) {}

    // Fog layers of a player: made, a field's tile set or cleared, shown or hidden.
    virtual void FogCreateLayer(int playerId, int level, const std::string& name, int sortingOrder) {}
    virtual void FogSetTile(int playerId, int level, int x, int y, bool fogged) {}
    virtual void FogShow(int playerId, bool shown) {}

    // Buildings and units on screen.
    virtual void ElementPlaced(MapElements::MapElementInfo& info) {}
    virtual void ElementSprite(MapElements::MapElementInfo& info, const std::string& key) {}
    virtual void ElementTint(MapElements::MapElementInfo& info, float r, float g, float b, float a) {}
    virtual void ElementShown(MapElements::MapElementInfo& info, bool shown) {}
    // A walk along scene points, one second per point; each point and the end call back.
    virtual void ElementWalk(MapElements::MapElementInfo& info, const std::vector<Tools::KVector>& points,
                             std::function<void(size_t)> onPoint, std::function<void()> onEnd);
    virtual void ElementRemoved(MapElements::MapElementInfo& info) {}
    virtual void FieldAnimation(const Tools::KVector& pos, const std::string& animation) {}
};

class GameView {
public:
    static IGameView& Get();
    // Null restores the headless view. The caller keeps ownership.
    static void Set(IGameView* view);
};

}  // namespace Game
