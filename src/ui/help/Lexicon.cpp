/*
 * Builds the lexicon window, its help tab and the entries that show single records. An entry
 * remembers the library and id of its record and resolves them again through Record before showing
 * it, so it survives a library reload. OpenLexicon collects the tabs from the game and system
 * libraries and skips those that are not loaded; OpenLexiconAt builds the same window and then
 * selects a tab and a record. Help texts come from the system library, so the help tab also works
 * without a game library.
 */
#include "ui/help/Lexicon.h"

#include "engine/Log.h"
#include "engine/ModHost.h"
#include "engine/Services.h"
#include "library/FDataAction.h"
#include "library/GameContext.h"
#include "library/L.h"
#include "library/LSys.h"
#include "library/T.h"
#include "library/maps/DataMap.h"
#include "scenarios/Campaign.h"
#include "ui/map/InputKey.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/PanelBuilder.h"

namespace UI {

// The record's own name and icon serve as defaults; the other constructors allow a different
// title, as the "About" entries need.
LexiconSplitElement::LexiconSplitElement(Libraries::BaseData& data)
    : LexiconSplitElement(data, data.Name(), data.Sprite()) {}

LexiconSplitElement::LexiconSplitElement(Libraries::BaseData& data, const std::string& name, const qe::SpritePtr& icon)
    : SplitElement(name, icon), _data(&data), recordId_(data.id) {
    disabled = DisabledText;
    FindLibrary();
}

LexiconSplitElement::LexiconSplitElement(Libraries::BaseData& data, const std::string& name, const std::string& icon)
    : SplitElement(name, icon), _data(&data), recordId_(data.id) {
    disabled = DisabledText;
    FindLibrary();
}

namespace {

// Returns the library that is current at the time of the call, or null if it is not loaded.
// Callers should not keep the pointer, since a reload may replace the library.
Libraries::LBase* LibraryOf(bool system) {
    if (system) return Libraries::LSys::tem.get();
    return Libraries::L::b.get();
}

}  // namespace

// Must run while _data is still valid, which is why the constructors call it. The game library is
// searched before the system library.
void LexiconSplitElement::FindLibrary() {
    for (bool system : {false, true}) {
        Libraries::LBase* lib = LibraryOf(system);
        if (!lib) continue;
        // The address is compared, not just the id: two libraries may both have a record "gold",
        // and only the one holding this very object matches. If none does, libraryId_ stays empty.
        for (auto& [id, mgmt] : lib->mgmts)
            if (mgmt->GetBase(recordId_) == _data) {
                libraryId_ = id;
                system_ = system;
                return;
            }
    }
}

Libraries::BaseData* LexiconSplitElement::Record() {
    // A record outside the libraries can not be looked up again, so its pointer is returned as it
    // is and its owner must keep it alive.
    if (libraryId_.empty()) return _data;
    Libraries::LBase* lib = LibraryOf(system_);
    auto* mgmt = lib ? lib->mgmts.Find(libraryId_) : nullptr;
    // _data is overwritten even with null, so no pointer to a replaced record is left behind.
    _data = mgmt ? (*mgmt)->GetBase(recordId_) : nullptr;
    return _data;
}

void LexiconSplitElement::ShowDetail(PanelBuilder& panel) {
    Libraries::BaseData* record = Record();
    if (!record) {
        // The title was copied at construction and can still name a record that is gone.
        panel.AddLabel(title + " is no longer in the lexicon.");
        return;
    }
    // One broken record must not take the whole tab with it.
    try {
        record->ShowLexicon(panel);
    } catch (const std::exception& e) {
        // The error goes to the log with the record id and also onto the page, below whatever the
        // record had already added.
        qe::Log::Error("The lexicon page of " + recordId_ + " can not be shown: " + e.what());
        panel.AddLabel("This page can not be shown: " + std::string(e.what()));
    }
}

void LexiconSplitElement::Perform() { qe::Log::Warning("Not implemented"); }

LexiconSplitTab::LexiconSplitTab(Libraries::IRead& library)
    : SplitElementTab(library.Name(), library.Sprite()), libraryId(library.Id()) {
    // Hidden records are left out here, while the help tab adds its records without this test.
    for (Libraries::BaseData* record : library.BaseValues())
        if (!record->Hidden) Add(std::make_shared<LexiconSplitElement>(*record));
}

namespace {

// Null until the system library is loaded; the helpers below then fall back to a fixed name and
// icon.
Libraries::BaseMgmt<Libraries::BaseData>* Helps() {
    return Libraries::LSys::tem ? Libraries::LSys::tem->helps : nullptr;
}

// A separate function because the base class needs the title before the constructor body of
// HelpSplitTab can test for a missing library.
std::string HelpName() { return Helps() ? Helps()->Name() : std::string("Help"); }
std::string HelpIcon() { return Helps() ? Helps()->Sprite() : std::string("help"); }

}  // namespace

HelpSplitTab::HelpSplitTab() : SplitElementTab(HelpName(), HelpIcon()) {
    if (auto* helps = Helps())
        for (Libraries::BaseData* record : helps->Values()) Add(std::make_shared<LexiconSplitElement>(*record));
    // These two entries need no help records, so the tab is never empty.
    Add(std::make_shared<InputOptionSplitElement>());
    Add(std::make_shared<StatisticSplitElement>());
}

StatisticSplitElement::StatisticSplitElement() : SplitElement("Statistic", "!Icons/base:statistic") {}

void StatisticSplitElement::ShowDetail(PanelBuilder& panel) {
    panel.AddHeaderLabel("General");
    panel.AddSubLabel("Version", qe::Services::Version());
    panel.AddSubLabel("System", qe::Services::Platform());
    panel.AddHeaderLabel("Library");
    // Without a game library the header stays and the counts are left out.
    if (Libraries::L::b)
        for (auto& [id, mgmt] : Libraries::L::b->mgmts)
            panel.AddImageLabel(std::to_string(mgmt->Length()) + " x " + mgmt->Name(), mgmt->Sprite());
    panel.AddHeaderLabel("Mods");
    // Only the installed mods: a mod folder of the option "modFolder" is a developer's own.
    for (const auto& folder : qe::ModHost::EnabledMods()) panel.AddLabel(folder.filename().string());
}

void StatisticSplitElement::Perform() { qe::Log::Warning("Not implemented"); }

void HelpMgmt::AddHelp(const std::string& category, ISplitManager& window) {
    auto* helps = Helps();
    if (!helps) return;
    // The title and icon are overridden, so the entry stands out as help among the window's own
    // entries: a record "Trade" appears as "About Trade".
    for (Libraries::BaseData* record : helps->GetAllByCategory(category))
        window.Add(std::make_shared<LexiconSplitElement>(*record, "About " + record->Name(), "lexicon"));
}

WindowTabBuilder& OpenLexicon(bool debug) {
    WindowTabBuilder& w = WindowTabBuilder::Create("Lexicon");
    w.Add(std::make_shared<HelpSplitTab>());
    auto* game = Libraries::L::b.get();
    auto* sys = Libraries::LSys::tem.get();
    // Accepts null, so a library that lacks one of these parts simply gets no tab for it.
    auto add = [&w](Libraries::IRead* library) {
        if (library) w.Add(std::make_shared<LexiconSplitTab>(*library));
    };
    if (game) {
        add(game->units);
        add(game->buildings);
        add(game->nations);
        add(game->res);
        add(game->terrains);
        add(game->improvements);
    }
    // Maps come from the system library but sit between the game's tabs, so the game block is
    // split in two to keep this order.
    if (sys) add(sys->maps);
    if (game) {
        add(game->rounds);
        add(game->elements);
        add(game->usages);
        add(game->fightModis);
    }
    if (debug) {
        if (sys) {
            add(sys->campaigns);
            add(sys->scenarios);
        }
        if (game) add(game->actions);
    }
    w.Finish();
    return w;
}

// If the library has no tab, the window stays as OpenLexicon left it. If the tab exists but the
// record does not, the tab is still shown, without selecting an entry.
WindowTabBuilder& OpenLexiconAt(const std::string& libraryId, const std::string& recordId, bool debug) {
    WindowTabBuilder& w = OpenLexicon(debug);
    for (auto& tab : w._tabs) {
        // The help tab is of another type, so the cast gives null and the loop skips it.
        auto* lex = dynamic_cast<LexiconSplitTab*>(tab.get());
        if (!lex || lex->libraryId != libraryId) continue;
        w.ShowTab(*lex);
        for (auto& e : lex->elements) {
            auto* entry = dynamic_cast<LexiconSplitElement*>(e.get());
            // Record is asked instead of _data, so the comparison uses the record as it is now.
            // The click goes through the tab's own split view, as if the user had chosen the
            // entry.
            if (entry && entry->Record() && entry->Record()->id == recordId && lex->pbs) lex->pbs->Click(e);
        }
        break;
    }
    return w;
}

}  // namespace UI

namespace Classes::GameButtons {

void LexiconGameButtonRun::Run(Players::Player*) { UI::OpenLexicon(Libraries::GameContext::Get().Debug()); }

}  // namespace Classes::GameButtons
