#include "engine/JsonText.h"

#include <cstring>

namespace qe {

int JsonDepth(std::string_view text, int limit) {
    const char* p = text.data();
    const char* end = p + text.size();
    int depth = 0, deepest = 0;
    while (p < end) {
        char c = *p++;
        switch (c) {
            case '"':
                // Skip the string: to the next quote that is not escaped.
                while (p < end) {
                    const char* q = static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(end - p)));
                    if (!q) return deepest;
                    const char* b = q;
                    while (b > p && b[-1] == '\\') --b;
                    p = q + 1;
                    if ((q - b) % 2 == 0) break;
                }
                break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > limit) return deepest;
                }
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

nlohmann::json ParseJson(std::string_view text, bool* tooDeep) {
    bool deep = JsonDepth(text) > MaxJsonDepth;
    if (tooDeep) *tooDeep = deep;
    if (deep) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace qe
