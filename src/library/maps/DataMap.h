#pragma once
// A map a game can be played on: where its map file lies, its author, level text and size.
#include <string>
#include <vector>

#include "engine/Ini.h"
#include "library/BaseData.h"
#include "library/BaseMgmt.h"

namespace Libraries::Maps {

class DataMap : public BaseData {
  public:
    std::string folder;  // "!" + resource folder (built in), else the map file's path on disk
    std::string level;   // free text for the lexicon
    std::string author;
    int width = 0;
    int height = 0;

    DataMap() { Icon = "map"; }

    bool Intern() const { return !folder.empty() && folder[0] == '!'; }
    // The folder of the map's files with a trailing separator.
    std::string Dir() const;
    // The map file; a missing or broken file is an error naming the map and the file.
    qe::IniFile Config() const;
    // Layer file i with the prefix format, top row first; checked against the record's size.
    std::vector<std::vector<int>> Layer(const std::string& format, int i) const;
    // The path of layer file i, for messages.
    std::string LayerName(const std::string& format, int i) const;

    void ShowLexicon(UI::PanelBuilder& panel) override;

    QM_SAVED_FIELDS(BaseData, folder, level, author, width, height)
};

class MapMgmt : public BaseMgmt<DataMap> {
  public:
    MapMgmt();
    ~MapMgmt() override;

  protected:
    void ParseElement(DataMap& ele, const std::string& header, const std::string& data) override;
};

MapMgmt& MapLib();

// The rows of a layer text: lines end at "\n", "\r" or "\r\n", empty lines are dropped, cells are
// strict integers. A bad cell is a FormatError naming the line and column.
std::vector<std::vector<int>> ParseLayer(const std::string& text, const std::string& fileName);

}  // namespace Libraries::Maps
