/*
 * Builds the options window as a split view whose entries each draw their own page on demand.
 * ShowOptionWindow adds the entries, and ShowDetail of the chosen one reads the system library and
 * fills the panel. Most pages are one option category drawn by BaseOptionSplitElement, while the
 * language page has its own buttons and reloads the window after a choice.
 */
#include "ui/options/OptionWindow.h"

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/ui/Toggle.h"
#include "library/LSys.h"
#include "library/T.h"
#include "ui/map/InputKey.h"
#include "ui/start/UpdateCheck.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "world/S.h"

namespace UI {

namespace {

// Throws when the system library is missing, so callers get a reference they need not test. The
// options and languages inside it are separate pointers, which the pages check before listing
// them.
Libraries::LSys& Sys() {
    if (!Libraries::LSys::tem) throw Tools::InvalidDataError("The system library is not read");
    return *Libraries::LSys::tem;
}

}  // namespace

void OptionHelper::ShowOptionWindow() {
    WindowBuilderSplit& w = WindowBuilderSplit::Create("Options");
    w.Add(std::make_shared<BaseOptionSplitElement>("game", "game", "logo"));
    w.Add(std::make_shared<BaseOptionSplitElement>("audio", "audio", "audio"));
    w.Add(std::make_shared<BaseOptionSplitElement>("graphics", "graphics", "graphics"));
    w.Add(std::make_shared<LanguageOptionSplitElement>());
    w.Add(std::make_shared<NetworkOptionSplitElement>());
    // The key bindings page is left out on Android, and the debug page below appears only in debug
    // mode.
    if (qe::Services::Platform() != "android") w.Add(std::make_shared<InputOptionSplitElement>());
    if (Game::S::Debug()) w.Add(std::make_shared<BaseOptionSplitElement>("debug", "debug", "debug"));
    w.AddClose();
    w.Finish();
}

std::string OptionHelper::TranslationUrl() {
    return UpdateCheck::ServerAddress() + "/files/directLinksK.php?typ=translate";
}

BaseOptionSplitElement::BaseOptionSplitElement(std::string cat, const std::string& t, const std::string& icon)
    : SplitElement(t, icon), category(std::move(cat)) {}

void BaseOptionSplitElement::ShowDetail(PanelBuilder& panel) {
    auto* options = Sys().options;
    if (!options) return;
    for (Libraries::Option* o : options->GetAllByCategory(category))
        if (reqs::Check(o->req, nullptr, false)) o->AddOption(panel);
}

void BaseOptionSplitElement::Perform() { qe::Log::Warning("Not implemented"); }

// This title is translated once, when the entry is made, while the page texts are translated on
// each build.
LanguageOptionSplitElement::LanguageOptionSplitElement() : SplitElement(Libraries::T("language"), "language") {}

void LanguageOptionSplitElement::ShowDetail(PanelBuilder& panel) {
    panel.AddHeaderLabel(Libraries::T("languageSelect"));
    panel.AddLabel(Libraries::T("languageInfo"));
    // The page may be rebuilt (and this entry kept) while the window lives; the window owns the entry.
    LanguageOptionSplitElement* self = this;
    panel.AddImageTextButton(
        Libraries::T("languageSystem"), "language", [self] { self->UpdateLang("langSystem"); }, "click");
    if (auto* languages = Sys().languages)
        for (Libraries::Language* l : languages->Values()) {
            // Copied so the handler holds its own id and does not depend on the language record.
            std::string id = l->id;
            panel.AddImageTextButton(
                l->Name(), l->Sprite(), [self, id] { self->UpdateLang(id); }, "click");
        }
    panel.AddHeaderLabel(Libraries::T("task"));
    panel.AddButton(
        Libraries::T("languageHelp"), [] { qe::Services::OpenUrl(OptionHelper::TranslationUrl()); }, "click");
}

void LanguageOptionSplitElement::Perform() { qe::Log::Warning("Not implemented"); }

// The value has to be set before the reload, because the page takes its translated texts while it
// is being rebuilt.
void LanguageOptionSplitElement::UpdateLang(const std::string& lang) {
    (*Sys().options)["language"].SetValue(lang);
    // An entry without a window still stores the choice; there is just no page to redraw.
    if (window) window->Reload();
}

NetworkOptionSplitElement::NetworkOptionSplitElement() : BaseOptionSplitElement("network", "network", "internet") {}

// Nothing is sent anywhere, so the page holds the network options only.
void NetworkOptionSplitElement::ShowDetail(PanelBuilder& panel) { BaseOptionSplitElement::ShowDetail(panel); }

void NetworkOptionSplitElement::Perform() { qe::Log::Warning("Not implemented"); }

}  // namespace UI

namespace Classes::GameButtons {

// The player is ignored: the window works on system options, not on anyone's game state.
void OptionsGameButtonRun::Run(Players::Player*) { UI::OptionHelper::ShowOptionWindow(); }

}  // namespace Classes::GameButtons
