#include "ui/screens/loadsave/LoadSaveWindows.h"

#include "library/Errors.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "ui/windows/WindowPanelBuilder.h"
#include "world/GameData.h"
#include "world/GameMgmt.h"
#include "world/S.h"

namespace LoadSave {

bool PlainSlot(const std::string& file) {
    if (file.empty() || file.size() > 64) return false;
    for (char c : file)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

namespace {

void CheckSlot(const std::string& file) {
    if (!PlainSlot(file)) throw Tools::InvalidDataError("The save slot " + file + " is not a plain slot name");
}

}  // namespace

void LoadWindow::Show() {
    UI::WindowBuilderSplit& w = UI::WindowBuilderSplit::Create("Load the game", std::string("Load"));
    for (auto& info : LoadSaveMgmt::GetAllSaves()) w.Add(std::make_shared<LoadWindowSplitElement>(info, w));
    w.Finish();
}

void SaveWindow::Show() {
    UI::WindowBuilderSplit& w = UI::WindowBuilderSplit::Create("Save the game", std::string("Overwrite"));
    qe::Handle<UI::WindowBuilderSplit> h(&w);
    if (w.buttonPanel)
        UI::UIHelper::CreateButton("Create new save", *w.buttonPanel, [h] {
            LoadSaveInfo info = LoadSaveMgmt::CreateNewSave();
            if (h) h->Add(std::make_shared<SaveWindowSplitElement>(info, *h));
        }, "click");
    for (auto& info : LoadSaveMgmt::GetAllSaves()) w.Add(std::make_shared<SaveWindowSplitElement>(info, w));
    w.Finish();
}

void SaveGameButtonRun::Run(Players::Player*) {
    if (!Game::S::IsRunning()) throw Tools::InvalidDataError("Saving needs a running game");
    SaveWindow::Show();
}

LoadWindowSplitElement::LoadWindowSplitElement(LoadSaveInfo i, UI::WindowBuilderSplit& window)
    : SplitElement(i.name, "file"), info(std::move(i)), w(&window) {}

void LoadWindowSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    info.ShowInfo(panel);
    std::string file = info.file, name = info.name;
    qe::Handle<UI::WindowBuilderSplit> window = w;
    panel.AddImageTextButton("Delete " + name, "no", [file, name, window] {
        CheckSlot(file);
        // A save is gone for good, so ask first.
        UI::WindowPanelBuilder& ask = UI::WindowPanelBuilder::Create("Delete " + name + "?");
        qe::Handle<UI::WindowPanelBuilder> askH(&ask);
        ask.panel->AddLabel("Do you really want to delete the save " + name + "?");
        ask.panel->AddButton("Delete", [file, window, askH] {
            LoadSaveMgmt::DeleteFile(file);
            if (askH) askH->Close();
            if (window) window->CloseWindow();
        }, "click");
        ask.AddClose();
        ask.Finish();
    }, "click");
}

void LoadWindowSplitElement::Perform() {
    CheckSlot(info.file);
    std::string error;
    // In a game its view shows the reason; the title menu has none, so it is shown here.
    if (!LoadSaveMgmt::LoadSave(info.file, &error) && !Game::S::IsRunning())
        UI::UIHelper::ShowOk("Can not load the save " + info.file, error);
}

void SaveWindowSplitElement::Perform() {
    CheckSlot(info.file);
    info = LoadSaveMgmt::UpdateSave(info.file, Game::S::Game().data->name);
}

}  // namespace LoadSave
