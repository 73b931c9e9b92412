#pragma once
// The CSV readers of the data files. The data-file dialect is the game's own: lines end at every
// line feed and every carriage return, a quoted cell followed by ',' is followed by one empty cell,
// doubled quotes are no escape, and nothing is trimmed.
#include <string>
#include <string_view>
#include <vector>

namespace Tools {

class Kcsv {
  public:
    using Row = std::vector<std::string>;
    using Table = std::vector<Row>;

    // The lines of data, empty ones included.
    static std::vector<std::string> StringToList(std::string_view data);
    // The rows of a data file, empty lines left out. Never fails.
    static Table Csv2ArrayOwn(std::string_view data);
    // The same rows with their line in the file (1 for the first) and whether a quoted cell was left open.
    struct Line {
        Row cells;
        int line = 0;
        bool unclosedQuote = false;
    };
    static std::vector<Line> Csv2Lines(std::string_view data);
    // Rows of an integer table: every non-empty line split at every ','.
    static Table Read(std::string_view data);
    // Every cell read strictly as a 32-bit integer; anything else raises a FormatError.
    static std::vector<std::vector<int>> Convert(const Table& rows);
};

}  // namespace Tools
