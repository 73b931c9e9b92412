#pragma once
// "Load the game" and "Save the game": one entry per save slot; delete asks first.
#include <string>

#include "engine/Handle.h"
#include "ui/buttons/GameButton.h"
#include "ui/windows/SplitElement.h"
#include "world/LoadSave.h"

namespace LoadSave {

// A slot name as the save files are named: letters, digits, '-' and '_' only.
bool PlainSlot(const std::string& file);
// True when the dotted version `a` is later than `b` ("0.10" after "0.9"; a missing part counts as 0).
bool NewerVersion(const std::string& a, const std::string& b);

class LoadWindow {
  public:
    static void Show();
};

class SaveWindow {
  public:
    static void Show();
};

class LoadWindowSplitElement : public UI::SplitElement {
  public:
    LoadWindowSplitElement(LoadSaveInfo info, UI::WindowBuilderSplit& window);
    LoadSaveInfo info;
    qe::Handle<UI::WindowBuilderSplit> w;
    void ShowDetail(UI::PanelBuilder& panel) override;
    void Perform() override;
};

class SaveWindowSplitElement : public LoadWindowSplitElement {
  public:
    using LoadWindowSplitElement::LoadWindowSplitElement;
    void Perform() override;
};

class LoadGameButtonRun : public Classes::GameButtons::BaseGameButtonRun {
  public:
    LoadGameButtonRun() : BaseGameButtonRun("load") {}
    void Run(Players::Player*) override { LoadWindow::Show(); }
};

class SaveGameButtonRun : public Classes::GameButtons::BaseGameButtonRun {
  public:
    SaveGameButtonRun() : BaseGameButtonRun("save") {}
    void Run(Players::Player*) override;
};

}  // namespace LoadSave
