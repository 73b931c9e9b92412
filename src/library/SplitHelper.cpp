/*
 * Cuts short data texts at single-character separators and hands the parts on as texts, pairs or
 * integers. SplitAll does the cutting; the other methods pick the separator, check the number of
 * parts and convert the values. Nothing here keeps state between calls.
 */
#include "library/SplitHelper.h"

#include "engine/Log.h"
#include "library/Errors.h"

namespace Tools {

std::vector<std::string> SplitHelper::SplitAll(std::string_view data, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t pos = data.find(sep, start);
        // The rest after the last separator is added even when empty, so n separators give n + 1
        // parts: "a;;b" gives "a", "" and "b".
        if (pos == std::string_view::npos) {
            parts.emplace_back(data.substr(start));
            return parts;
        }
        parts.emplace_back(data.substr(start, pos - start));
        start = pos + 1;
    }
}

std::vector<std::string> SplitHelper::Separator(std::string_view data) { return SplitAll(data, Sep); }

std::vector<int> SplitHelper::SeparatorInt(std::string_view data) {
    std::vector<int> out;
    for (auto& part : Separator(data)) {
        auto v = ConvertHelper::ParseInt(part);
        // One unreadable part throws, so the caller never receives a partly filled list.
        if (!v) throw FormatError("Can not parse number " + part + ".");
        out.push_back(*v);
    }
    return out;
}

std::pair<std::string, std::string> SplitHelper::Split(std::string_view data) {
    auto parts = SplitAll(data, SplitK);
    if (parts.size() != 2) qe::Log::Error("Can not parse " + std::string(data));
    if (parts.size() < 2) throw IndexError("Can not parse " + std::string(data));
    return {parts[0], parts[1]};
}

std::pair<std::string, int> SplitHelper::SplitInt(std::string_view data) {
    auto [key, value] = Split(data);
    return {key, ConvertHelper::Int(value)};
}

std::pair<std::string, std::string> SplitHelper::Delimiter(std::string_view data) {
    auto parts = SplitAll(data, Del);
    if (parts.size() == 1) return {parts[0], ""};
    if (parts.size() == 2) return {parts[0], parts[1]};
    throw MissingMemberError("Not valid formed: " + std::string(data));
}

std::pair<std::string, int> SplitHelper::DelimiterInt(std::string_view data) {
    // Without '=' the value handed to Int is the empty text.
    auto [key, value] = Delimiter(data);
    return {key, ConvertHelper::Int(value)};
}

}  // namespace Tools
