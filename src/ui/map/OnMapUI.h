#pragma once
// The on-map interface of the game scene: the top bar (game buttons of category "top" and a text
// line), the bottom bar (category "bottom"), the unit and building panels and the notification bar.
// A click on the map becomes a field, given to the waiting field selection or to the two panels.
#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "library/KVector.h"
#include "ui/windows/IMapUI.h"

namespace qe::ui {
class Text;
class Button;
}  // namespace qe::ui
namespace MapElements {
class MapElementInfo;
}
namespace Game {
class Info;
}

namespace UI {

// Writes a line: white, or magenta with the buzzer.
void WriteLine(qe::ui::Text* line, const std::string& text, bool error);

// One panel: the info button with the element's picture, a text line and the action buttons.
class MapElementUI : public qe::Component, public IMapUI {
  public:
    qe::Handle<qe::ui::Button> info;
    qe::Handle<qe::SceneObject> actions;
    qe::Handle<qe::ui::Text> infoText;
    bool building = false;  // the building panel

    void ShowPanelMessage(const std::string& text) override;
    void ShowPanelMessageError(const std::string& text) override;
    // Shows the element, or hides the panel for none.
    void UpdatePanel(MapElements::MapElementInfo* element);
    // Rebuilds the buttons for the element shown (a field selection started or ended).
    void Rebuild();
    MapElements::MapElementInfo* Active() const;

  private:
    void UpdateInfoButton();
    void AddButtons();
    void FillButtons();
    // Widens the panel to its row of buttons, never below the width it was built with.
    void FitWidth();
    int64_t activeUid_ = -1;
    float builtRowWidth_ = -1, builtPanelWidth_ = -1;
};

class InfoUI : public qe::Component, public IMapUI {
  public:
    qe::Handle<qe::SceneObject> infoButtons;
    qe::Handle<qe::ui::Text> infoText;

    void ShowPanelMessage(const std::string& text) override;
    void ShowPanelMessageError(const std::string& text) override;
    void UpdatePanel();
    void AddInfoButton(const std::shared_ptr<Game::Info>& info);
    void ShowTown();

  private:
    void Dismiss(const std::shared_ptr<Game::Info>& info, qe::SceneObject* button);
};

class BottomUI : public IMapUI {
  public:
    void ShowPanelMessage(const std::string& text) override;
    void ShowPanelMessageError(const std::string& text) override;
};

class OnMapUI : public qe::Component, public IMapUI {
  public:
    qe::Handle<MapElementUI> unitUI;
    qe::Handle<MapElementUI> buildingUI;
    qe::Handle<InfoUI> InfoUi;
    std::unique_ptr<BottomUI> bottomUI;
    qe::Handle<qe::SceneObject> menuButton;
    qe::Handle<qe::ui::Text> menuButtonText;
    qe::Handle<qe::SceneObject> bottomButton;
    qe::Handle<qe::ui::Text> bottomButtonText;

    static OnMapUI* Get() { return self_; }
    void Awake() override;
    void OnDestroy() override;
    // A left click that no widget took goes to the map.
    void Update() override;

    // Cancels a waiting selection, then shows the unit and the building of the field.
    void UpdatePanel(const Tools::KVector& pos);
    // The unit shown, else the building shown.
    MapElements::MapElementInfo* GetActive() const;
    // One click on the map at the pointer.
    void UpdatePanelOnMouse();
    // The field under a point in screen pixels from the bottom left, on the shown level.
    static Tools::KVector FieldAt(float x, float y);
    // Fills the two bars with the player's game buttons.
    void BuildMenus();
    void ClearPanels();

    void ShowPanelMessage(const std::string& text) override;
    void ShowPanelMessageError(const std::string& text) override;

    // When the unit's and the building's panels would meet on a narrow screen, the building's stands
    // above the unit's, so neither hides the other's buttons.
    void KeepPanelsApart();

  private:
    static OnMapUI* self_;
    float buildingPanelY_ = 0;  // the building panel's own height above the bottom edge
};

}  // namespace UI
