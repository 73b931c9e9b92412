#include "engine/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Utf8.h"

namespace qe {

namespace {

// A reader of strict JSON into nlohmann's values that accepts and refuses what nlohmann::json::parse
// does and gives the same values, at a fraction of its cost: save games and mods are large, and that
// parser copies every character into a token buffer for its error messages.
class Reader {
  public:
    Reader(const char* begin, const char* end, int splitDepth) : p_(begin), end_(end), splitDepth_(splitDepth) {}

    // False when the text is no JSON or nests deeper than MaxJsonDepth.
    bool Document(nlohmann::json& out) {
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        Space();
        if (!Value(out, 0)) return false;
        Space();
        return p_ == end_;
    }

  private:
    // A value of at least this many bytes inside an object at the split depth is read on a thread
    // of its own; a list that large in pieces of about this size.
    static constexpr std::ptrdiff_t PartBytes = 32 * 1024;

    // The whole text is one value at that depth.
    static bool ValueAt(const char* begin, const char* end, int depth, int splitDepth, nlohmann::json& out) {
        Reader r(begin, end, splitDepth);
        return r.Value(out, depth) && r.p_ == end;
    }

    // The items of a piece of a list's text, "a, b, c", appended to out.
    static bool ItemsAt(const char* begin, const char* end, int depth, int splitDepth, nlohmann::json::array_t& out) {
        Reader r(begin, end, splitDepth);
        r.Space();
        for (;;) {
            out.emplace_back();
            if (!r.Value(out.back(), depth)) return false;
            r.Space();
            if (r.p_ == end) return true;
            if (*r.p_++ != ',') return false;
            r.Space();
        }
    }

    // The end of the array or object at q, found by its brackets alone (the parse checks the rest);
    // null when the text ends first.
    const char* Skip(const char* q) const {
        int depth = 0;
        while (q < end_) {
            char c = *q++;
            if (c == '"') {
                while (q < end_ && *q != '"') q += *q == '\\' ? 2 : 1;
                if (q >= end_) return nullptr;
                ++q;
            } else if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                if (--depth == 0) return q;
            }
        }
        return nullptr;
    }

    // The starts of the items of the list text [begin, end) at which it is cut into pieces.
    std::vector<const char*> Cuts(const char* begin, const char* end) const {
        std::vector<const char*> cuts{begin};
        const char* q = begin;
        while (q < end) {
            if (*q == '[' || *q == '{') {
                q = Skip(q);
                if (!q) break;
            } else if (*q == '"') {
                ++q;
                while (q < end && *q != '"') q += *q == '\\' ? 2 : 1;
                ++q;
            } else if (*q == ',') {
                if (q + 1 - cuts.back() >= PartBytes) cuts.push_back(q + 1);
                ++q;
            } else {
                ++q;
            }
        }
        return cuts;
    }

    // Reads the members' large values side by side once the object's text is through.
    struct Later {
        nlohmann::json* target;
        const char* begin;
        const char* end;
    };

    bool ReadLater(std::vector<Later>& later, int depth) {
        std::vector<std::future<bool>> jobs;
        std::vector<std::pair<nlohmann::json*, std::vector<nlohmann::json::array_t>>> lists;
        lists.reserve(later.size());
        for (auto& l : later) {
            if (*l.begin == '[') {
                if (depth + 1 > MaxJsonDepth) return false;
                // A list is cut at items into pieces of about PartBytes.
                const char* inner = l.begin + 1;
                while (inner < l.end - 1 && (*inner == ' ' || *inner == '\n' || *inner == '\r' || *inner == '\t'))
                    ++inner;
                if (inner == l.end - 1) {
                    *l.target = nlohmann::json::array();
                    continue;
                }
                auto cuts = Cuts(inner, l.end - 1);
                cuts.push_back(l.end);
                auto& pieces =
                    lists.emplace_back(l.target, std::vector<nlohmann::json::array_t>(cuts.size() - 1)).second;
                for (size_t i = 0; i + 1 < cuts.size(); ++i) {
                    const char* b = cuts[i];
                    // The piece ends before the comma that begins the next, the last before the bracket.
                    const char* e = i + 2 < cuts.size() ? cuts[i + 1] - 1 : l.end - 1;
                    auto* out = &pieces[i];
                    int split = splitDepth_;
                    jobs.push_back(
                        std::async(std::launch::async, [=] { return ItemsAt(b, e, depth + 1, split, *out); }));
                }
            } else {
                int split = splitDepth_;
                jobs.push_back(
                    std::async(std::launch::async, [=] { return ValueAt(l.begin, l.end, depth, split, *l.target); }));
            }
        }
        bool ok = true;
        for (auto& j : jobs) ok = j.get() && ok;
        if (!ok) return false;
        for (auto& [target, pieces] : lists) {
            *target = nlohmann::json::array();
            auto& items = *target->get_ptr<nlohmann::json::array_t*>();
            size_t n = 0;
            for (auto& piece : pieces) n += piece.size();
            items.reserve(n);
            for (auto& piece : pieces) std::move(piece.begin(), piece.end(), std::back_inserter(items));
        }
        return true;
    }

    void Space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Literal(const char* word, size_t n) {
        if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    bool Value(nlohmann::json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
        case '{': return Object(out, depth + 1);
        case '[': return Array(out, depth + 1);
        case '"': {
            out = nlohmann::json::string_t();
            return String(*out.get_ptr<nlohmann::json::string_t*>());
        }
        case 't': out = true; return Literal("true", 4);
        case 'f': out = false; return Literal("false", 5);
        case 'n': out = nullptr; return Literal("null", 4);
        default: return Number(out);
        }
    }

    // At the opening bracket: out becomes the empty container; true when it closes at once.
    bool Open(nlohmann::json& out, nlohmann::json&& empty, char close) {
        ++p_;
        out = std::move(empty);
        Space();
        if (p_ == end_ || *p_ != close) return false;
        ++p_;
        return true;
    }

    bool Object(nlohmann::json& out, int depth) {
        if (depth > MaxJsonDepth) return false;
        if (Open(out, nlohmann::json::object(), '}')) return true;
        auto& members = *out.get_ptr<nlohmann::json::object_t*>();
        std::string key;
        std::vector<Later> later;
        std::deque<nlohmann::json> replaced;
        for (;;) {
            if (p_ == end_ || *p_ != '"') return false;
            key.clear();
            if (!String(key)) return false;
            Space();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            Space();
            // Keys come sorted from the game's own writer; a repeated key keeps its last value.
            auto it = members.emplace_hint(members.end(), key, nullptr);
            const char* skipped = depth == splitDepth_ && p_ < end_ && (*p_ == '[' || *p_ == '{') ? Skip(p_) : nullptr;
            // A value given again replaces one still to be read, which must be read all the same.
            for (auto& l : later)
                if (l.target == &it->second) l.target = &replaced.emplace_back();
            if (skipped && skipped - p_ >= PartBytes) {
                later.push_back({&it->second, p_, skipped});
                p_ = skipped;
            } else if (!Value(it->second, depth)) {
                return false;
            }
            Space();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return later.empty() || ReadLater(later, depth);
            }
            if (*p_++ != ',') return false;
            Space();
        }
    }

    bool Array(nlohmann::json& out, int depth) {
        if (depth > MaxJsonDepth) return false;
        if (Open(out, nlohmann::json::array(), ']')) return true;
        auto& items = *out.get_ptr<nlohmann::json::array_t*>();
        for (;;) {
            items.emplace_back();
            if (!Value(items.back(), depth)) return false;
            Space();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_++ != ',') return false;
            Space();
        }
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool Code(unsigned& code) {
        if (end_ - p_ < 4) return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            int h = Hex(p_[i]);
            if (h < 0) return false;
            code = code * 16 + static_cast<unsigned>(h);
        }
        p_ += 4;
        return true;
    }

    // The length of the well-formed UTF-8 sequence at q (its first byte at least 0x80), or 0.
    size_t Sequence(const unsigned char* q) const {
        auto left = static_cast<size_t>(reinterpret_cast<const unsigned char*>(end_) - q);
        auto in = [&](size_t i, unsigned lo, unsigned hi) { return i < left && q[i] >= lo && q[i] <= hi; };
        unsigned c = q[0];
        if (c >= 0xC2 && c <= 0xDF) return in(1, 0x80, 0xBF) ? 1 + 1 : 0;
        if (c == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (c == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
        if (c == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (c >= 0xF1 && c <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        if (c == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
        return 0;
    }

    // At the opening quote; appends the decoded text to s.
    bool String(std::string& s) {
        ++p_;
        for (;;) {
            const char* run = p_;
            while (p_ < end_) {
                auto c = static_cast<unsigned char>(*p_);
                if (c < 0x20 || c == '"' || c == '\\') break;
                if (c < 0x80) {
                    ++p_;
                    continue;
                }
                size_t n = Sequence(reinterpret_cast<const unsigned char*>(p_));
                if (n == 0) return false;
                p_ += n;
            }
            s.append(run, static_cast<size_t>(p_ - run));
            if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x20) return false;
            if (*p_++ == '"') return true;
            if (p_ == end_) return false;
            switch (*p_++) {
            case '"': s += '"'; break;
            case '\\': s += '\\'; break;
            case '/': s += '/'; break;
            case 'b': s += '\b'; break;
            case 'f': s += '\f'; break;
            case 'n': s += '\n'; break;
            case 'r': s += '\r'; break;
            case 't': s += '\t'; break;
            case 'u': {
                unsigned code;
                if (!Code(code)) return false;
                if (code >= 0xDC00 && code <= 0xDFFF) return false;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    unsigned low;
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                    p_ += 2;
                    if (!Code(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(s, code);
                break;
            }
            default: return false;
            }
        }
    }

    bool Number(nlohmann::json& out) {
        const char* start = p_;
        auto digit = [&] { return p_ < end_ && *p_ >= '0' && *p_ <= '9'; };
        bool negative = p_ < end_ && *p_ == '-';
        if (negative) ++p_;
        if (!digit()) return false;
        if (*p_ == '0')
            ++p_;
        else
            while (digit()) ++p_;
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (!digit()) return false;
            while (digit()) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!digit()) return false;
            while (digit()) ++p_;
        }
        if (whole) {
            // Out of range of 64 bits, a whole number is read as a floating one, as nlohmann does.
            if (negative) {
                std::int64_t v;
                auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            } else {
                std::uint64_t v;
                auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            }
        }
        double d;
        auto r = std::from_chars(start, p_, d);
        if (r.ec == std::errc::result_out_of_range) {
            // Too small comes out as zero or a subnormal number, too large is refused.
            std::string token(start, p_);
            d = std::strtod(token.c_str(), nullptr);
        } else if (r.ec != std::errc() || r.ptr != p_) {
            return false;
        }
        if (!std::isfinite(d)) return false;
        out = d;
        return true;
    }

    const char* p_;
    const char* end_;
    int splitDepth_;
};

}  // namespace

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
        default: break;
        }
    }
    return deepest;
}

nlohmann::json ParseJson(std::string_view text, bool* tooDeep, int splitDepth) {
    nlohmann::json out;
    bool ok = Reader(text.data(), text.data() + text.size(), splitDepth).Document(out);
    if (tooDeep) *tooDeep = !ok && JsonDepth(text) > MaxJsonDepth;
    if (!ok) return nlohmann::json(nlohmann::json::value_t::discarded);
    return out;
}

}  // namespace qe
