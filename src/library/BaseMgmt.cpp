/*
 * Turns the rows of a CSV text or the sections of an INI text into library records, cell by cell.
 * The text is checked and split, the first cell or the section name finds or creates the record,
 * and ParseElementBase hands each usable cell to the typed manager, whose default is ParseCommon.
 * ReadContext is shared state naming the file, line, library, record and column being read, so it
 * has to be set before a cell is applied. The Parse coroutines post progress to the loading
 * screen; the Apply methods work without it.
 */
#include "library/BaseMgmt.h"

#include "engine/Files.h"
#include "engine/Ini.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "library/ConvertHelper.h"
#include "library/Kcsv.h"
#include "library/LSys.h"
#include "library/LoadingScreen.h"
#include "library/ReadContext.h"
#include "library/SplitHelper.h"
#include "library/T.h"
#include "library/TextHelper.h"

namespace Libraries {

namespace {

std::string Join(const std::vector<std::string>& cells, const std::string& sep) {
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) out += sep;
        out += cells[i];
    }
    return out;
}

// Searching backwards from position 0 can match only at the start, so the rest of a long cell is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

// Every text of the library is UTF-8, so that it can be drawn and saved; a binary file or one in
// another encoding is refused whole rather than read as records of broken bytes.
static void ValidText(std::string& text, const std::string& path) {
    // A NUL byte is valid UTF-8, so the encoding test below would not catch it.
    if (text.find('\0') != std::string::npos)
        throw Tools::FileError(path + " is a binary file, not a data file, and is not read");
    // The helper gets a copy because only its verdict is wanted; the caller's text stays
    // unchanged.
    std::string copy = text;
    if (!Tools::TextHelper::MakeValidUtf8(copy)) throw Tools::FileError(path + " is not UTF-8 text and is not read");
}

std::string JoinNames(const std::vector<std::string>& names) { return Join(names, T("separator")); }

std::string BaseMgmtCore::Name() const {
    // A library whose id is also a record's id (the action "improvement") has a name of its own.
    auto* table = LSys::tem ? LSys::tem->translations : nullptr;
    if (table && table->ContainsKey(id + "Library")) return Tools::TextHelper::Cap(T(id + "Library"));
    return Tools::TextHelper::Cap(T(id));
}

// The system library is named on the loading screen before its translation table is read; the
// lines then show the id instead of warning about a table that is not there yet.
static std::string LoadingName(const BaseMgmtCore& mgmt) {
    auto* table = LSys::tem ? LSys::tem->translations : nullptr;
    if (table && table->ContainsKey(mgmt.id)) return mgmt.Name();
    return Tools::TextHelper::Cap(mgmt.id);
}

std::string BaseMgmtCore::Read(const std::string& path) {
    // Set before the reading, so it names the file even when the read raises.
    lastRead = path;
    std::optional<std::string> text;
    if (!path.empty() && path[0] == '!')
        text = qe::Resources::Text(path.substr(1));
    else
        text = qe::Files::ReadText(path);
    if (!text) throw Tools::FileError("Can not read the data file " + path);
    // A byte order mark left in place would stick to the first cell or section name.
    std::string data(qe::Files::StripBom(*text));
    ValidText(data, path);
    return data;
}

// A repeated column replaces the earlier value, except req, which goes through Add on the record's
// holder. An unknown column only warns, so the rest of the row is still read.
void BaseMgmtCore::ParseCommon(BaseData& ele, const std::string& header, const std::string& data) {
    if (header == "icon")
        ele.Icon = data;
    else if (header == "sound")
        ele.Sound = data;
    else if (header == "hidden")
        ele.Hidden = Bool(data);
    else if (header == "category")
        ele.category = data;
    else if (header == "desc")
        ele.desc = data;
    else if (header == "req")
        ele.req.Add(std::vector<std::string>{data});
    else
        qe::Log::Warning(id + " " + ele.id + " missing " + header + " for data " + data);
}

bool BaseMgmtCore::Bool(const std::string& data) const {
    if (auto v = Tools::ConvertHelper::ParseBool(data)) return *v;
    qe::Log::Error("Can not parse bool " + data + " for " + id);
    return false;
}

namespace {

// Both ends are allowed: 1000000 passes, 2500000 becomes 1000000 and -2500000 becomes -1000000. A
// float that is not a number fails both comparisons and takes the upper bound.
template <class N> N Bounded(N v, const std::string& data, const std::string& library) {
    if (v >= -MaxRecordNumber && v <= MaxRecordNumber) return v;
    qe::Log::Error("The number " + data + " for " + library + " is beyond " + std::to_string(MaxRecordNumber) +
                   ", more than a record counts; it is read as " +
                   std::to_string(v < 0 ? -MaxRecordNumber : MaxRecordNumber));
    return static_cast<N>(v < 0 ? -MaxRecordNumber : MaxRecordNumber);
}

}  // namespace

int BaseMgmtCore::Int(const std::string& data) const {
    if (auto v = Tools::ConvertHelper::ParseInt(data)) return Bounded(*v, data, id);
    qe::Log::Error("Can not parse number " + data + " for " + id);
    return 0;
}

float BaseMgmtCore::Float(const std::string& data) const {
    if (auto v = Tools::ConvertHelper::ParseFloat(data)) return Bounded(*v, data, id);
    qe::Log::Error("Can not parse float " + data + " for " + id);
    return 0;
}

void BaseMgmtCore::Delimiter(Tools::OrderedMap<std::string, std::string>& refs, const std::string& data) const {
    auto [key, value] = Tools::SplitHelper::Delimiter(data);
    // An error raised by Add leaves through ParseElementBase and is caught there by the row or
    // section loop, so it costs one cell.
    refs.Add(key, value);
}

void BaseMgmtCore::Delimiter(Tools::OrderedMap<std::string, int>& refs, const std::string& data) const {
    auto [key, value] = Tools::SplitHelper::DelimiterInt(data);
    refs.Add(key, Bounded(value, data, id));
}

void BaseMgmtCore::Res(Tools::OrderedMap<std::string, int>& res, const std::string& data) const {
    auto [key, value] = Tools::SplitHelper::SplitInt(data);
    res.Add(key, Bounded(value, data, id));
}

// Applies one data row; r is its index and serves only the log. Rows without an id and rows whose
// first cell starts with "//" are passed over.
void BaseMgmtCore::ApplyRow(const std::vector<std::string>& header, const Tools::Kcsv::Line& line, size_t r) {
    const std::vector<std::string>& row = line.cells;
    if (row.empty() || row[0].empty() || StartsWith(row[0], "//")) return;
    ReadContext::line = line.line;
    ReadContext::library = id;
    ReadContext::id = row[0];
    ReadContext::column.clear();
    if (line.unclosedQuote) {
        // The rest of the line would be read as one cell: nothing of the row is trusted.
        qe::Log::Error("a quote is not closed; the row is not read");
        return;
    }
    // A known id gives back its existing record, which is how a later file changes an earlier one.
    // This comes after the quote test so that a refused row creates no empty record.
    BaseData& ele = GetOrCreateBase(row[0]);
    auto& watch = CellWatcher();
    // The id is reported here because the loop below starts behind it, at cell 1.
    watch({id, ReadContext::file, line.line, ele.id, "id", ele.id});
    // Surplus cells are logged and then skipped by the loop: with 5 headers and 7 cells, cells 5
    // and 6 have no column to go to.
    if (row.size() > header.size()) {
        qe::Log::Warning(id + ": " + ele.id + " has " + std::to_string(row.size()) + " data and only " +
                         std::to_string(header.size()) + " header");
        qe::Log::Info(Join(header, ", ,"));
        qe::Log::Info(Join(row, ", ,"));
    }
    for (size_t j = 1; j < row.size(); ++j) {
        // An empty cell means "leave as it is", so a later file can not blank a field this way. A
        // header starting with "//" turns its whole column into a comment.
        if (row[j].empty() || j >= header.size() || StartsWith(header[j], "//")) continue;
        ReadContext::column = header[j];
        watch({id, ReadContext::file, line.line, ele.id, header[j], row[j]});
        try {
            ParseElementBase(ele, header[j], row[j]);
        } catch (const std::exception& e) {
            qe::Log::Error(e.what());
            qe::Log::Info(std::to_string(r) + "/" + std::to_string(j) + ": " + std::to_string(row.size()) + "/" +
                          std::to_string(header.size()));
            qe::Log::Info(ele.id + ": " + TypeName(ele));
            qe::Log::Info(header[j]);
            qe::Log::Info(row[j]);
        }
    }
    ReadContext::column.clear();
}

// The first row is the header. A text with only that row still reaches AfterLoad, while one
// without rows returns before it.
void BaseMgmtCore::ApplyCsv(const std::string& raw, const std::string& path) {
    std::string text = raw;
    ValidText(text, path);
    auto rows = Tools::Kcsv::Csv2Lines(text);
    if (rows.empty()) return;
    ReadScope scope(path);
    for (size_t r = 1; r < rows.size(); ++r) ApplyRow(rows[0].cells, rows[r], r);
    // Cleared so that AfterLoad does not run under the line and id of the last row.
    ReadContext::line = 0;
    ReadContext::id.clear();
    AfterLoad();
}

// The path is taken by value because the coroutine outlives its first suspension, when a caller's
// string behind a reference could be gone.
qe::Task BaseMgmtCore::ParseCsv(std::string path) {
    UI::LoadingScreen& load = LSys::LoadScreen();
    co_await load.ShowMessage("Loading " + LoadingName(*this));
    ReadScope scope(path);
    std::string text = Read(path);
    auto rows = Tools::Kcsv::Csv2Lines(text);
    co_await load.ShowSubMessage("Loading 0/" + std::to_string(rows.size()));
    if (rows.empty()) {
        qe::Log::Warning("Library " + id + ": " + path + " has no header row");
    } else {
        qe::Log::Info("Library " + id + ": Reading " + std::to_string(rows.size()) + " elements with " +
                      std::to_string(rows[0].cells.size()) + " headers from " + path);
        for (size_t r = 1; r < rows.size(); ++r) {
            // Posting every tenth row limits the suspensions. The total includes the header: 21
            // rows end with "20/21".
            if (r % 10 == 0)
                co_await load.ShowSubMessage("Loading " + std::to_string(r) + "/" + std::to_string(rows.size()));
            // Other code may run during a suspension and change the shared context, so the file is
            // set again for each row; ApplyRow sets the remaining fields.
            ReadContext::file = path;
            ApplyRow(rows[0].cells, rows[r], r);
        }
    }
    co_await load.ShowSubMessage("Tidy up " + LoadingName(*this));
    // The message above may have suspended once more, and without data rows no library was set, so
    // the whole context is renewed before AfterLoad.
    ReadContext::file = path;
    ReadContext::line = 0;
    ReadContext::library = id;
    ReadContext::id.clear();
    ReadContext::column.clear();
    AfterLoad();
}

void BaseMgmtCore::ApplyIni(const std::string& raw, const std::string& path) {
    std::string text = raw;
    ValidText(text, path);
    qe::IniFile ini = qe::ParseIni(text, path);
    ReadScope scope(path);
    ReadContext::library = id;
    auto& watch = CellWatcher();
    for (auto& section : ini.sections) {
        ReadContext::id = section.name;
        ReadContext::column.clear();
        ReadContext::line = section.line;
        // The section name is the record's id; a name seen before continues the same record.
        BaseData& ele = GetOrCreateBase(section.name);
        watch({id, path, ReadContext::line, ele.id, "id", ele.id});
        for (size_t k = 0; k < section.pairs.size(); ++k) {
            auto& [key, value] = section.pairs[k];
            if (value.empty() || StartsWith(key, "//")) continue;
            // The line numbers stand in a list parallel to the pairs; where it is shorter, 0 means
            // that no line is known.
            ReadContext::line = k < section.lines.size() ? section.lines[k] : 0;
            ReadContext::column = key;
            watch({id, path, ReadContext::line, ele.id, key, value});
            // Applied per value like a CSV cell: one bad value does not cost the rest of the file.
            try {
                ParseElementBase(ele, key, value);
            } catch (const std::exception& e) {
                qe::Log::Error(e.what());
                qe::Log::Info(ele.id + ": " + TypeName(ele) + " " + key + "=" + value);
            }
        }
    }
}

qe::Task BaseMgmtCore::ParseIni(std::string path) {
    co_await LSys::LoadScreen().ShowMessage("Loading " + LoadingName(*this));
    // The scope opens after the only suspension, so this coroutine does not give way between here
    // and the last value.
    ReadScope scope(path);
    std::string text = Read(path);
    ApplyIni(text, path);
}

}  // namespace Libraries
