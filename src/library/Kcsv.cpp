/*
 * Splits data files into lines and the lines into cells. Csv2ArrayOwn and Csv2Lines share ParseRow
 * and so give the same cells, the second adding line numbers and the open-quote mark. Read knows
 * no quotes and suits the number tables that Convert then turns into integers.
 */
#include "library/Kcsv.h"

#include "library/ConvertHelper.h"
#include "library/Errors.h"
#include "library/SplitHelper.h"

namespace Tools {

std::vector<std::string> Kcsv::StringToList(std::string_view data) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        // CR LF ends two lines here, so "a\r\nb" gives "a", "" and "b". The readers below drop the
        // empty one.
        if (data[i] == '\n' || data[i] == '\r') {
            lines.emplace_back(data.substr(start, i - start));
            start = i + 1;
        }
    }
    // Added even when nothing is left, so empty data gives one empty line.
    lines.emplace_back(data.substr(start));
    return lines;
}

namespace {

Kcsv::Row ParseRow(std::string_view line, bool* open = nullptr) {
    Kcsv::Row row;
    std::string cell;
    bool quoted = false;
    const size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
        char c = line[i];
        if (!quoted) {
            // A quote opens a cell only at its very start and closes it only before a ',' or the
            // line end; elsewhere it is plain text. Thus "a,b",c gives a,b at the closing quote,
            // an empty cell at the ',' after it, and then c.
            if (c == '"' && (i == 0 || line[i - 1] == ',')) {
                quoted = true;
            } else if (c == ',') {
                row.push_back(std::move(cell));
                cell.clear();
            } else {
                cell += c;
            }
        } else if (c == '"' && (i + 1 == n || line[i + 1] == ',')) {
            row.push_back(std::move(cell));
            cell.clear();
            quoted = false;
        } else {
            cell += c;
        }
    }
    // An empty last cell is dropped: "a," gives one cell and "a,," gives two. An unclosed quoted
    // cell still keeps its text.
    if (!cell.empty()) row.push_back(std::move(cell));
    if (open) *open = quoted;
    return row;
}

}  // namespace

Kcsv::Table Kcsv::Csv2ArrayOwn(std::string_view data) {
    Table table;
    for (auto& line : StringToList(data))
        if (!line.empty()) table.push_back(ParseRow(line));
    return table;
}

std::vector<Kcsv::Line> Kcsv::Csv2Lines(std::string_view data) {
    std::vector<Line> out;
    int lineNo = 0;
    // Numbered as an editor does: CR LF is one line end.
    size_t start = 0;
    while (start <= data.size()) {
        size_t end = data.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = data.size();
        ++lineNo;
        std::string_view line = data.substr(start, end - start);
        if (!line.empty()) {
            Line l;
            l.cells = ParseRow(line, &l.unclosedQuote);
            l.line = lineNo;
            out.push_back(std::move(l));
        }
        if (end == data.size()) break;
        start = end + 1;
        if (data[end] == '\r' && start < data.size() && data[start] == '\n') ++start;
    }
    return out;
}

Kcsv::Table Kcsv::Read(std::string_view data) {
    Table table;
    for (auto& line : StringToList(data))
        if (!line.empty()) table.push_back(SplitHelper::SplitAll(line, ','));
    return table;
}

std::vector<std::vector<int>> Kcsv::Convert(const Table& rows) {
    std::vector<std::vector<int>> out;
    out.reserve(rows.size());
    for (auto& row : rows) {
        std::vector<int>& ints = out.emplace_back();
        ints.reserve(row.size());
        for (auto& cell : row) {
            auto v = ConvertHelper::ParseInt(cell);
            // One bad cell abandons the whole table; no partial result is returned.
            if (!v) throw FormatError("Can not parse number " + cell + ".");
            ints.push_back(*v);
        }
    }
    return out;
}

}  // namespace Tools
