#pragma once
// The options window: the system options by category, the language, a note on the network and the
// key bindings. Every widget stores its change at once through the option, which runs its hook; the
// window has no apply step and closing it discards nothing.
#include <string>

#include "ui/buttons/GameButton.h"
#include "ui/windows/SplitElement.h"

namespace UI {

class OptionHelper {
  public:
    static void ShowOptionWindow();
    // The address of the page where players help translate the game.
    static std::string TranslationUrl();
};

// The page of one option category: the widget of every visible option whose requirements pass
// without a player.
class BaseOptionSplitElement : public SplitElement {
  public:
    BaseOptionSplitElement(std::string category, const std::string& title, const std::string& icon);
    std::string category;

    void ShowDetail(PanelBuilder& panel) override;
    void Perform() override;
};

class LanguageOptionSplitElement : public SplitElement {
  public:
    LanguageOptionSplitElement();
    void ShowDetail(PanelBuilder& panel) override;
    void Perform() override;
    // Stores the choice ("langSystem" or a language id) and builds the shown page again.
    void UpdateLang(const std::string& lang);
};

// What the game sends: nothing can be switched here but the options of category "network".
class NetworkOptionSplitElement : public BaseOptionSplitElement {
  public:
    NetworkOptionSplitElement();
    void ShowDetail(PanelBuilder& panel) override;
    void Perform() override;
};

}  // namespace UI

namespace Classes::GameButtons {

class OptionsGameButtonRun : public BaseGameButtonRun {
  public:
    OptionsGameButtonRun() : BaseGameButtonRun("options") {}
    void Run(Players::Player*) override;
};

}  // namespace Classes::GameButtons
