#pragma once
// The file, line, record and column being read, so that everything logged while reading can be traced
// to them (the data check prints it with every warning and error).
#include <functional>
#include <string>
#include <string_view>

#include "engine/Seam.h"

namespace Libraries {

struct ReadContext {
    static std::string file;     // the data or index file
    static int line;             // its line, 0 for none
    static std::string library;  // the library being read into, empty for an index
    static std::string id;       // the record
    static std::string column;   // the column (CSV header or INI key)

    // "<file>:<line>: <library> <id> column <column>", as much of it as is known.
    static std::string Where();
    static void Clear();
};

// Sets the file (and line) for a scope and restores the whole previous context.
class ReadScope {
  public:
    explicit ReadScope(const std::string& file, int line = 0)
        : file_(ReadContext::file), library_(ReadContext::library), id_(ReadContext::id), column_(ReadContext::column),
          line_(ReadContext::line) {
        ReadContext::file = file;
        ReadContext::line = line;
        ReadContext::library.clear();
        ReadContext::id.clear();
        ReadContext::column.clear();
    }
    ~ReadScope() {
        ReadContext::file = file_;
        ReadContext::library = library_;
        ReadContext::id = id_;
        ReadContext::column = column_;
        ReadContext::line = line_;
    }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

  private:
    std::string file_, library_, id_, column_;
    int line_;
};

// One cell as it was applied to a record; the row's id itself comes as the column "id".
struct ReadCell {
    std::string library, file;
    int line = 0;
    std::string id, column, value;
};

// A cell as it is read, valid for the watcher's call only (so that an unwatched read copies nothing).
struct ReadCellView {
    std::string_view library, file;
    int line = 0;
    std::string_view id, column, value;
    ReadCell Keep() const {
        return {std::string(library), std::string(file),   line,
                std::string(id),      std::string(column), std::string(value)};
    }
};

// Set by the data check to see every cell read; UnwatchedCell (from qm::Compose) while the game runs,
// which then keeps nothing.
qe::Seam<void(const ReadCellView&)>& CellWatcher();
inline void UnwatchedCell(const ReadCellView&) {}

}  // namespace Libraries
