/*
 * Opens one window chosen by name, filled with fixed sample content. The name runs through a chain
 * of comparisons: the fixed sample names first, then the "lexicon:" prefix, then the ids of the
 * game button library, and a name that fits none of them ends in a log warning. The split and tab
 * windows share one small element class that supplies their entries. Each window made with a
 * builder is filled first and completed by Finish as the last call on it.
 */
#include "showcase/DemoWindows.h"

#include "library/ExceptionHelper.h"
#include "library/L.h"
#include "ui/buttons/GameButton.h"
#include "ui/help/Lexicon.h"

#include "engine/Log.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/TabWindow.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowBuilderSplit.h"
#include "ui/windows/WindowPanelBuilder.h"

namespace UI {

namespace {

// An entry whose detail view mixes its own title and text with the same cost line for all samples.
// Performing it writes a log line and changes nothing else, so it needs no town or player.
class SampleElement : public SplitElement {
  public:
    SampleElement(const std::string& title, const std::string& icon, std::string text)
        : SplitElement(title, icon), text_(std::move(text)) {}
    void ShowDetail(PanelBuilder& panel) override {
        panel.AddHeaderLabel(title);
        panel.RichText(text_);
        panel.AddSubLabel("Cost", "12 gold", "!Icons/fugue:gold");
        panel.AddImageLabel("Can be built in this town", true);
    }
    void Perform() override { qe::Log::Info("Performed " + title); }

  private:
    std::string text_;
};

std::shared_ptr<SampleElement> Sample(const std::string& title, const std::string& icon, const std::string& text) {
    return std::make_shared<SampleElement>(title, icon, text);
}

}  // namespace

// The order of the branches matters: a game button whose id equals a fixed name such as "split"
// cannot be reached from here, because the fixed name is matched first.
void OpenDemoWindow(const std::string& name) {
    if (name == "split") {
        auto& w = WindowBuilderSplit::Create("Build", std::string("Build"));
        w.Add(Sample("farm", "!Icons/fugue:wheat", "Grows wheat for the town.;;Needs a field of grass nearby."));
        w.Add(Sample("market", "!Icons/fugue:trade", "Trades goods with other towns."));
        auto locked = Sample("library", "!Icons/fugue:research", "Holds the knowledge of the town.");
        // The reason is set through the shared pointer before the element is handed to the window,
        // so one of the four entries shows the disabled state.
        locked->disabled = "needs a town of level 2";
        w.Add(locked);
        w.Add(Sample("barracks", "!Icons/fugue:train", "Trains warriors and archers."));
        w.Finish();
    } else if (name == "tab") {
        auto& w = WindowTabBuilder::Create("Lexicon");
        auto units = std::make_shared<SplitElementTab>("Units", "!Icons/base:unit");
        units->Add(Sample("settler", "!Icons/fugue:foundTown", "Founds new towns."));
        units->Add(Sample("warrior", "!Icons/fugue:attack", "Fights with sword and shield."));
        units->Add(Sample("scout", "!Icons/fugue:explore", "Sees far and moves fast."));
        auto buildings = std::make_shared<SplitElementTab>("Buildings", "!Icons/base:building", std::string("Show"));
        buildings->Add(Sample("farm", "!Icons/fugue:wheat", "Grows wheat for the town."));
        buildings->Add(Sample("mill", "!Icons/fugue:bread", "Grinds wheat into flour."));
        w.Add(units);
        w.Add(buildings);
        w.Finish();
    } else if (name == "panel") {
        auto& w = WindowPanelBuilder::Create("A panel window");
        w.panel->AddHeaderLabel("Header");
        w.panel->AddLabel("A label of a few words.");
        w.panel->AddLabel("A longer label that needs more than one line, so the panel reserves two lines for it.");
        w.panel->AddImageLabel("An icon label", "!Icons/fugue:gold");
        // The callback is empty: the button is there for its look and its click runs no code of
        // ours.
        w.panel->AddButton(
            "a button", [] {}, "click");
        w.AddClose();
        w.Finish();
    } else if (name == "message") {
        UIHelper::ShowOk("A message", "# Header;;A first line.;;A second line.");
    } else if (name == "error") {
        // The error window of a lookup that fails, as a button that asks for a missing record shows it.
        try {
            (*Libraries::L::b->gameButtons)["noSuchButton"];
        } catch (...) {
            // ShowException may itself throw, and this inner try keeps that from leaving the
            // function. The call has to stay inside the outer handler, because
            // std::current_exception returns a null pointer once no exception is being handled.
            try {
                Tools::ExceptionHelper::ShowException(std::current_exception());
            } catch (...) {
            }
        }
    } else if (name.rfind("lexicon:", 0) == 0) {
        // "lexicon:unit:warrior": the lexicon at a record's page.
        std::string rest = name.substr(8);
        // For "lexicon:unit:warrior" the rest is "unit:warrior" and the colon is at 4, which gives
        // "unit" and "warrior". For "lexicon:unit" no colon is found, so the whole rest is the
        // first part and the second is empty.
        size_t colon = rest.find(':');
        OpenLexiconAt(rest.substr(0, colon), colon == std::string::npos ? "" : rest.substr(colon + 1), false);
    } else if (Libraries::L::b && Libraries::L::b->gameButtons && Libraries::L::b->gameButtons->ContainsKey(name)) {
        // A screen behind a game button, as its menu entry opens it.
        GameButton::Call((*Libraries::L::b->gameButtons)[name], nullptr);
    } else {
        qe::Log::Warning("There is no sample window " + name + " (split, tab, panel, message, error)");
    }
}

}  // namespace UI
