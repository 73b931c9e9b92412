#pragma once
// Key bindings: records of the system library "input". A record names a game button, an action or a
// fixed command of the input handler by its id; the player's own key is kept in the preferences under
// "input." + id and read on first use.
#include <functional>
#include <string>

#include "engine/Handle.h"
#include "engine/Input.h"
#include "library/BaseMgmt.h"
#include "ui/windows/SplitElement.h"

namespace Classes::Actions {
class FDataAction;
}
namespace Classes::GameButtons {
class GameButton;
}

namespace UI {

class InputKey : public Libraries::BaseData {
  public:
    qe::KeyCode _keyCode = qe::KeyCode::F15;  // F15: not read yet
    std::string key;                          // the default, a key-code name
    std::string usedKey;
    std::string type;  // "gameButton", "action" or a fixed command
    qe::Handle<qe::ui::Button> activeButton;

    qe::KeyCode KeyCode();
    void SetNewKey(const std::string& newKey);
    std::string Name() const override;
    bool IsGameButton() const { return type == "gameButton"; }
    bool IsAction() const { return type == "action"; }
    void BuildPanel(PanelBuilder& panel);
    // The icon of the bound thing.
    std::string KeyIcon() const;

  private:
    std::string BoundName() const;
};

class InputMgmt : public Libraries::BaseMgmt<InputKey> {
  public:
    InputMgmt() : BaseMgmt("input") {}
    // The name to show for an action or a game button: with its key when one is bound to its id.
    static std::string ActionName(const std::string& actionId, const std::string& plainName);
    static std::string GameButtonName(const std::string& buttonId, const std::string& plainName);

  protected:
    void ParseElement(InputKey& ele, const std::string& header, const std::string& data) override;
};

// The "Set new Key" window of one record.
class InputKeyChange {
  public:
    static void Open(InputKey& key);
};

// The "Keys" entry of the options and help windows.
class InputOptionSplitElement : public SplitElement {
  public:
    InputOptionSplitElement();
    void ShowDetail(PanelBuilder& panel) override;
    void Perform() override;
};

}  // namespace UI
