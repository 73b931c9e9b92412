#pragma once
// Entries shared by the information windows: the notifications of one list grouped by round, a
// record's lexicon page, and the "About" help texts of a category.
#include <functional>
#include <memory>
#include <string>

#include "ui/windows/SplitElement.h"

namespace Libraries {
class BaseData;
}
namespace Game {
class BaseInfoMgmt;
class Info;
}

namespace UI {

class InfosSplitElement : public SplitElement {
public:
    // The list is looked up each time the page is shown, so a list whose owner is gone shows nothing.
    explicit InfosSplitElement(std::function<Game::BaseInfoMgmt*()> infoMgmt);

    void ShowDetail(PanelBuilder& panel) override;
    void Perform() override;

    // One notification's line: a button to its window when it has a text, a button performing its
    // action when it has one, else its icon and title.
    static void AddInfo(PanelBuilder& panel, const std::shared_ptr<Game::Info>& info);

private:
    std::function<Game::BaseInfoMgmt*()> _infoMgmt;
};

namespace InfoPages {

// One record's lexicon page as an entry. It never performs: help is for reading.
class RecordSplitElement : public SplitElement {
public:
    explicit RecordSplitElement(Libraries::BaseData& data);
    RecordSplitElement(Libraries::BaseData& data, const std::string& title, const std::string& icon);

    void ShowDetail(PanelBuilder& panel) override;
    void Perform() override;

private:
    Libraries::BaseData* _data;
};

// Appends an "About <name>" entry per visible help text of the category.
void AddHelp(const std::string& category, ISplitManager& window);

}  // namespace InfoPages

}  // namespace UI
