/*
 * Puts faults in saved data into plain words, either by rewording the JSON library's messages or
 * by checking a value before a field is taken from it.
 */
#include "library/SavedFields.h"

namespace Tools::Saved {

namespace {

std::string Kind(std::string_view type) {
    if (type == "string") return "a text";
    if (type == "number") return "a number";
    if (type == "boolean") return "a flag";
    if (type == "array") return "a list";
    if (type == "object") return "a record";
    if (type == "null") return "nothing";
    return std::string(type);
}

}  // namespace

std::string InWords(const nlohmann::json::exception& e) {
    std::string_view text = e.what();
    // "[json.exception.type_error.302] type must be string, but is number"
    if (auto close = text.find("] "); close != std::string_view::npos) text.remove_prefix(close + 2);
    // The two types swap places: "type must be string, but is number" becomes "a number where a
    // text belongs".
    constexpr std::string_view must = "type must be ", but = ", but is ", use = "cannot use at() with ";
    if (text.starts_with(must))
        if (auto at = text.find(but); at != std::string_view::npos)
            return Kind(text.substr(at + but.size())) + " where " + Kind(text.substr(must.size(), at - must.size())) +
                   " belongs";
    if (text.starts_with(use)) return Kind(text.substr(use.size())) + " where a record belongs";
    // "key 'date' not found"
    constexpr std::string_view key = "key '", notFound = "' not found";
    if (text.starts_with(key) && text.ends_with(notFound))
        return std::string(text.substr(key.size(), text.size() - key.size() - notFound.size())) + " missing";
    // A message of another shape is passed on in the library's words, without its bracketed
    // prefix.
    return std::string(text);
}

namespace detail {

const nlohmann::json& Need(const nlohmann::json& j, std::string_view key) {
    // The path is empty because the fault lies in j itself; Under then adds the outer key, as in
    // "players: a list where a record belongs".
    if (!j.is_object()) throw ReadError("", Kind(j.type_name()) + " where a record belongs");
    auto it = j.find(key);
    if (it == j.end()) throw ReadError(std::string(key), "missing");
    // The reference points into j, so j must outlive its use.
    return *it;
}

}  // namespace detail

}  // namespace Tools::Saved
