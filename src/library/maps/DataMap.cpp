/*
 * Reads the records of the playable maps and, on demand, the files they point to. ParseElement
 * turns a record's file entry into the folder string, whose leading '!' later decides whether text
 * comes from the built-in resources or from disk. Config reads the map file and Layer reads one
 * grid of numbers; ParseLayer splits the grid and Layer compares it with the record's width and
 * height, so both must be set before a layer is read. Parser errors are thrown again with the
 * map's id in front.
 */
#include "library/maps/DataMap.h"

#include <filesystem>

#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "library/GameContext.h"
#include "library/LSys.h"
#include "library/ModPath.h"
#include "library/PanelBuilder.h"

namespace Libraries::Maps {

namespace {
MapMgmt* gCurrent = nullptr;

// Cuts spaces and tabs only; line ends are already split off by ParseLayer. A blank cell becomes
// an empty string.
std::string Trimmed(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}
}  // namespace

MapMgmt::MapMgmt() : BaseMgmt<DataMap>("map") { gCurrent = this; }
MapMgmt::~MapMgmt() {
    // Only the library constructed last is registered, so an older one going leaves the
    // registration alone.
    if (gCurrent == this) gCurrent = nullptr;
}

MapMgmt& MapLib() {
    // The library held by LSys::tem comes first; the one constructed last serves while there is
    // none.
    if (LSys::tem && LSys::tem->maps) return *LSys::tem->maps;
    if (!gCurrent) throw Tools::MissingMemberError("Mgmt map is missing");
    return *gCurrent;
}

void MapMgmt::ParseElement(DataMap& ele, const std::string& header, const std::string& data) {
    if (header == "folder")
        ele.folder = data;
    else if (header == "file") {
        // Relative to the data file read last; a built-in data file keeps the result built in.
        bool builtIn = !lastRead.empty() && lastRead[0] == '!';
        // The mark has to go before the path is split: a lastRead of "!a/b/c" gives the base
        // "a/b".
        std::filesystem::path base = std::filesystem::path(builtIn ? lastRead.substr(1) : lastRead).parent_path();
        std::filesystem::path given(data);
        if (builtIn) {
            // Built-in resources cannot leave the data folder: the resource reader refuses that.
            std::string combined = (given.is_absolute() ? given : base / given).lexically_normal().generic_string();
            // Intern looks only at the first character, so a relative entry gets its mark back:
            // base "a/b" with the entry "../m" ends as "!a/m".
            ele.folder = given.is_absolute() ? combined : "!" + combined;
        } else {
            std::string why;
            // When the path is not accepted, the result is empty and why holds the cause for the
            // message. The throw comes before folder is assigned, so a refused path is not kept in
            // the record.
            auto inside = Tools::InsideFolder(base, data, &why);
            if (!inside) throw Tools::InvalidDataError("the map file " + data + " " + why + " and is not read");
            ele.folder = inside->lexically_normal().generic_string();
        }
    } else if (header == "author")
        ele.author = data;
    else if (header == "level")
        ele.level = data;
    else if (header == "width")
        ele.width = Int(data);
    else if (header == "height")
        ele.height = Int(data);
    else
        BaseMgmt<DataMap>::ParseElement(ele, header, data);
}

// A built-in folder names a directory, so dropping the mark and adding a slash is enough. On disk,
// folder names the map file itself and its parent is taken. The path is made absolute first
// because a bare "m.ini" has an empty parent, which would leave only the separator.
std::string DataMap::Dir() const {
    if (Intern()) return folder.substr(1) + "/";
    std::filesystem::path dir = std::filesystem::absolute(std::filesystem::path(folder)).parent_path();
    return dir.string() + std::string(1, std::filesystem::path::preferred_separator);
}

qe::IniFile DataMap::Config() const {
    // A built-in map's file is the resource "map" inside its folder; on disk, folder already is
    // the file's path.
    std::string name = Intern() ? folder.substr(1) + "/map" : folder;
    std::optional<std::string> text =
        Intern() ? qe::Resources::Text(name) : qe::Files::ReadText(std::filesystem::path(folder));
    if (!text) throw Tools::FileError("Map " + id + ": the map file " + name + " is missing");
    try {
        return qe::ParseIni(*text, name);
    } catch (const std::exception& e) {
        throw Tools::FormatError("Map " + id + ": " + e.what());
    }
}

std::string DataMap::LayerName(const std::string& format, int i) const {
    // Resource names carry no extension here: prefix "a" and number 2 give "a2" among the
    // resources and "a2.csv" on disk.
    return Dir() + format + std::to_string(i) + (Intern() ? "" : ".csv");
}

std::vector<std::vector<int>> DataMap::Layer(const std::string& format, int i) const {
    std::string name = LayerName(format, i);
    if (!Intern()) {
        std::string why;
        // The prefix comes from the caller and may hold path parts, so the finished file name is
        // checked against the map's folder before the file is opened.
        if (!Tools::InsideFolder(Dir(), format + std::to_string(i) + ".csv", &why))
            throw Tools::FileError("Map " + id + ": the layer file " + name + " " + why + " and is not read");
    }
    std::optional<std::string> text = Intern() ? qe::Resources::Text(name) : qe::Files::ReadText(name);
    if (!text) throw Tools::FileError("Map " + id + ": the layer file " + name + " is missing");
    std::vector<std::vector<int>> rows;
    try {
        rows = ParseLayer(*text, name);
    } catch (const std::exception& e) {
        throw Tools::FormatError("Map " + id + ": " + e.what());
    }
    int h = static_cast<int>(rows.size());
    // A text without rows counts as 0x0, since rows[0] may not be touched then; it fails the size
    // test below unless the record is 0x0 too.
    int w = h ? static_cast<int>(rows[0].size()) : 0;
    if (w != width || h != height)
        throw Tools::InvalidDataError("Map " + id + ": the layer file " + name + " is " + std::to_string(w) + "x" +
                                      std::to_string(h) + ", the map is " + std::to_string(width) + "x" +
                                      std::to_string(height));
    return rows;
}

std::vector<std::vector<int>> ParseLayer(const std::string& text, const std::string& fileName) {
    std::vector<std::vector<int>> rows;
    size_t start = 0, lineNo = 0;
    while (start <= text.size()) {
        // Either character ends a line, so "\r\n" leaves an empty line between the two, which is
        // dropped like a blank one.
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        ++lineNo;
        if (!line.empty()) {
            std::vector<int> row;
            size_t cellStart = 0, col = 0;
            while (true) {
                size_t comma = line.find(',', cellStart);
                std::string_view cell = line.substr(cellStart, comma == std::string_view::npos ? std::string_view::npos
                                                                                               : comma - cellStart);
                // Raised before the cell is parsed, so messages count cells from 1: in "4,x,6" the
                // bad cell is number 2.
                ++col;
                auto v = Tools::ConvertHelper::ParseInt(Trimmed(cell));
                if (!v)
                    throw Tools::FormatError(fileName + ":" + std::to_string(lineNo) + ": cell " + std::to_string(col) +
                                             " is no number: " + std::string(cell));
                row.push_back(*v);
                // Tested after the cell is stored, so the text behind the last comma is a cell as
                // well. A trailing comma therefore adds one more, empty cell, which goes through
                // ParseInt like the others.
                if (comma == std::string_view::npos) break;
                cellStart = comma + 1;
            }
            rows.push_back(std::move(row));
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return rows;
}

void DataMap::ShowLexicon(UI::PanelBuilder& panel) {
    BaseData::ShowLexicon(panel);
    panel.AddSubLabel("Author", author);
    panel.AddSubLabel("Level", level);
    panel.AddSubLabel("Size", std::to_string(width) + "x" + std::to_string(height));
    if (GameContext::Get().Debug()) panel.AddLabel("Folder: " + folder);
    // The requirements are shown for the map in general, with no map element and no position to
    // test them on.
    reqs::BuildPanel(req, panel, static_cast<MapElements::MapElementInfo*>(nullptr),
                     static_cast<const Tools::KVector*>(nullptr));
    if (Intern()) {
        panel.AddHeaderLabel("Overview");
        // The mark stays in the picture's name here, unlike in Dir, which cuts it off.
        panel.AddImage(folder + "/" + id);
        return;
    }
    std::string file = Dir() + id + ".png";
    // The picture of a map on disk is optional, and the header appears only together with it.
    if (qe::Files::Exists(file)) {
        panel.AddHeaderLabel("Overview");
        // A picture in the mod's folder, not a resource of the game.
        panel.AddImage(qe::Sprites::LoadFile(file, 32, {0, 0}));
    }
}

}  // namespace Libraries::Maps
