#pragma once
// The lexicon and the help texts: entries that show a record's own lexicon page, one tab per data
// library, the help tab (help texts, key bindings, statistic), and the "About" entries that the
// windows explaining a subject append for the help texts of their category.
#include <memory>
#include <string>

#include "library/IRead.h"
#include "ui/buttons/GameButton.h"
#include "ui/windows/SplitElement.h"
#include "ui/windows/TabWindow.h"

namespace UI {

class WindowBuilderSplit;

// Shows one record's lexicon page. Never performs: it is only there to be read.
class LexiconSplitElement : public SplitElement {
  public:
    explicit LexiconSplitElement(Libraries::BaseData& data);
    LexiconSplitElement(Libraries::BaseData& data, const std::string& name, const qe::SpritePtr& icon);
    LexiconSplitElement(Libraries::BaseData& data, const std::string& name, const std::string& icon);

    Libraries::BaseData* _data;  // owned by its library; looked up again before each use

    // The record as the libraries hold it now: a library read again (or a loaded game's) replaces its
    // records while the window stays open. Null when the record is gone.
    Libraries::BaseData* Record();
    void ShowDetail(PanelBuilder& panel) override;
    void Perform() override;

    static constexpr const char* DisabledText = "It is only the help, so it is disabled.";

  private:
    void FindLibrary();
    std::string recordId_;
    std::string libraryId_;  // empty: a record of no library, kept by pointer
    bool system_ = false;    // in the system library, else in the game library
};

// One entry per visible record of a library, in the library's order.
class LexiconSplitTab : public SplitElementTab {
  public:
    explicit LexiconSplitTab(Libraries::IRead& library);
    std::string libraryId;
};

// Every help text (hidden ones too), then the key bindings and the statistic.
class HelpSplitTab : public SplitElementTab {
  public:
    HelpSplitTab();
};

class StatisticSplitElement : public SplitElement {
  public:
    StatisticSplitElement();
    void ShowDetail(PanelBuilder& panel) override;
    void Perform() override;
};

class HelpMgmt {
  public:
    // Appends "About <name>" for every visible help text of the category; nothing without any.
    static void AddHelp(const std::string& category, ISplitManager& window);
};

// The lexicon tab window; debug adds the campaigns, scenarios and actions.
WindowTabBuilder& OpenLexicon(bool debug);
// The same, showing the tab of the library and in it the record's page (when both are there).
WindowTabBuilder& OpenLexiconAt(const std::string& libraryId, const std::string& recordId, bool debug);

}  // namespace UI

namespace Classes::GameButtons {

class LexiconGameButtonRun : public BaseGameButtonRun {
  public:
    LexiconGameButtonRun() : BaseGameButtonRun("lexicon") {}
    void Run(Players::Player*) override;
};

}  // namespace Classes::GameButtons
