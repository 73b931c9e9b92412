#pragma once
// The file and record being read, so that everything logged while reading can be traced to them
// (the data check prints it with every warning and error).
#include <string>

namespace Libraries {

struct ReadContext {
    static std::string file;  // the data or index file
    static std::string id;    // the record, or "line N" of an index
};

// Sets the context for a scope and restores the previous one.
class ReadScope {
public:
    ReadScope(const std::string& file, const std::string& id)
        : oldFile_(ReadContext::file), oldId_(ReadContext::id) {
        ReadContext::file = file;
        ReadContext::id = id;
    }
    ~ReadScope() {
        ReadContext::file = oldFile_;
        ReadContext::id = oldId_;
    }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    std::string oldFile_, oldId_;
};

}  // namespace Libraries
