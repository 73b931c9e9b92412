/*
 * Lists the save slots in a load window and a save window and carries out loading, overwriting,
 * creating and deleting. Both windows use the same kind of entry: the save entry inherits the
 * detail with its delete button and replaces only what the select button does. Slot names are
 * checked before an existing slot is loaded, overwritten or deleted. Callbacks hold copies of the
 * slot data and handles to windows, since they run after the method that made them has returned.
 */
#include "ui/screens/loadsave/LoadSaveWindows.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/Services.h"
#include "library/Errors.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "ui/windows/WindowPanelBuilder.h"
#include "world/GameData.h"
#include "world/GameMgmt.h"
#include "world/S.h"

namespace LoadSave {

// Accepts 1 to 64 characters. Dots and slashes fail the test, so a name like "../x" is refused and
// a slot name cannot lead to another folder.
bool PlainSlot(const std::string& file) {
    if (file.empty() || file.size() > 64) return false;
    for (char c : file)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

// The first differing part decides, from left to right: "1.10" against "1.9" compares 1 with 1,
// then 10 with 9, and gives true. Equal versions give false, also "1.2" against "1.2.0".
bool NewerVersion(const std::string& a, const std::string& b) {
    // Each dotted part compared as a number; text after the digits of a part ("1-beta") is ignored.
    auto parts = [](const std::string& v) {
        std::vector<long> out;
        size_t i = 0;
        // The bound includes v.size(), so an empty text or one ending in a dot still yields a last
        // part, which counts as 0: "1." becomes 1 and 0.
        while (i <= v.size()) {
            size_t dot = v.find('.', i);
            std::string part = v.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
            long n = 0;
            for (char c : part) {
                if (!std::isdigit(static_cast<unsigned char>(c))) break;
                n = n * 10 + (c - '0');
                if (n > 1000000000L) break;
            }
            out.push_back(n);
            if (dot == std::string::npos) break;
            i = dot + 1;
        }
        return out;
    };
    auto x = parts(a), y = parts(b);
    for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        long p = i < x.size() ? x[i] : 0, q = i < y.size() ? y[i] : 0;
        if (p != q) return p > q;
    }
    return false;
}

namespace {

// Throws instead of returning a result, so the caller stops before it touches a file.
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
    // The button may be clicked long after this method has returned, so its callback holds a
    // handle; the new save is made first and listed only if the window still exists.
    qe::Handle<UI::WindowBuilderSplit> h(&w);
    w.AddRowButton(
        "Create new save",
        [h] {
            LoadSaveInfo info = LoadSaveMgmt::CreateNewSave();
            if (h) h->Add(std::make_shared<SaveWindowSplitElement>(info, *h));
        },
        "click");
    for (auto& info : LoadSaveMgmt::GetAllSaves()) w.Add(std::make_shared<SaveWindowSplitElement>(info, w));
    w.Finish();
}

void SaveGameButtonRun::Run(Players::Player*) {
    if (!Game::S::IsRunning()) throw Tools::InvalidDataError("Saving needs a running game");
    SaveWindow::Show();
}

// The base class is initialised before the members, so i.name is read before i is moved into info.
LoadWindowSplitElement::LoadWindowSplitElement(LoadSaveInfo i, UI::WindowBuilderSplit& window)
    : SplitElement(i.name, "file"), info(std::move(i)), w(&window) {}

void LoadWindowSplitElement::ShowDetail(UI::PanelBuilder& panel) {
    info.ShowInfo(panel);
    // Copied so that the callbacks below need nothing from this entry.
    std::string file = info.file, name = info.name;
    qe::Handle<UI::WindowBuilderSplit> window = w;
    panel.AddImageTextButton(
        "Delete " + name, "no",
        [file, name, window] {
            CheckSlot(file);
            // A save is gone for good, so ask first.
            UI::WindowPanelBuilder& ask = UI::WindowPanelBuilder::Create("Delete " + name + "?");
            qe::Handle<UI::WindowPanelBuilder> askH(&ask);
            ask.panel->AddLabel("Do you really want to delete the save " + name + "?");
            ask.panel->AddButton(
                "Delete",
                [file, window, askH] {
                    // The list still has an entry for the deleted slot, so the window with the
                    // list is closed along with the question.
                    LoadSaveMgmt::DeleteFile(file);
                    if (askH) askH->Close();
                    if (window) window->CloseWindow();
                },
                "click");
            ask.AddClose();
            ask.Finish();
        },
        "click");
}

void LoadWindowSplitElement::Perform() {
    CheckSlot(info.file);
    std::string file = info.file, name = info.name, game = qe::Services::Version();
    // In a game its view shows the reason; the title menu has none, so it is shown here.
    auto load = [file, name] {
        std::string error;
        if (!LoadSaveMgmt::LoadSave(file, &error) && !Game::S::IsRunning())
            UI::UIHelper::ShowOk("Can not load the save " + name, error);
    };
    // A save of the same or an earlier version loads at once: save "1.2" in game "1.3" asks
    // nothing, save "1.4" does.
    if (!NewerVersion(info.version, game)) {
        load();
        return;
    }
    // A later version may have written what this one cannot read: the player decides.
    UI::WindowPanelBuilder& ask = UI::WindowPanelBuilder::Create("Newer save");
    qe::Handle<UI::WindowPanelBuilder> askH(&ask);
    ask.panel->AddLabel("The save " + info.name + " was made with version " + info.version +
                        " of the game; this is version " + game + ". It may not load as it was saved.");
    ask.panel->AddButton(
        "Load anyway",
        [load, askH] {
            // The question goes first, so it no longer stands open when load shows an error.
            if (askH) askH->Close();
            load();
        },
        "click");
    ask.AddClose();
    ask.Finish();
}

void SaveWindowSplitElement::Perform() {
    CheckSlot(info.file);
    // The slot keeps its file while the name comes from the running game; the returned info
    // replaces the old one, so a later detail shows the new state.
    info = LoadSaveMgmt::UpdateSave(info.file, Game::S::Game().data->name);
}

}  // namespace LoadSave
