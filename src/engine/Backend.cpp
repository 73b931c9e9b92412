/*
 * Breaks paragraphs into lines, and sizes them, from the backend's own text measurements. WrapText
 * cuts the text at line feeds and hands each piece to WrapLine, which appends to the same list of
 * lines. MeasureWrapped runs the same wrapping, so its size matches the lines WrapText returns for
 * equal arguments.
 */
#include "engine/Backend.h"

namespace qe {

namespace {
// Length of the UTF-8 sequence starting with byte c (1 for stray continuation bytes).
size_t Utf8Length(unsigned char c) {
    // Tested from the highest lead byte down, because 0xF0 would pass the lower tests too; 0xE2
    // gives 3.
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// Fills each line greedily: a word joins current while the joined text, measured as a whole, still
// fits.
void WrapLine(Backend& b, FontId font, int px, std::string_view line, float maxWidth, std::vector<std::string>& out) {
    if (maxWidth <= 0 || b.MeasureText(font, px, line).x <= maxWidth) {
        out.emplace_back(line);
        return;
    }
    std::string current;
    size_t i = 0;
    while (i < line.size()) {
        // The next word with the spaces before it.
        size_t start = i;
        while (i < line.size() && line[i] == ' ') ++i;
        while (i < line.size() && line[i] != ' ') ++i;
        // The word carries its leading spaces, so joining words keeps the original spacing.
        std::string_view word = line.substr(start, i - start);
        std::string candidate = current + std::string(word);
        if (b.MeasureText(font, px, candidate).x <= maxWidth) {
            current = std::move(candidate);
            continue;
        }
        // The spaces at a break are dropped. A run of trailing spaces that does not fit becomes an
        // empty word and adds no line.
        if (!current.empty()) {
            out.push_back(current);
            current.clear();
            size_t first = word.find_first_not_of(' ');
            word = first == std::string_view::npos ? std::string_view() : word.substr(first);
        }
        // A word wider than the line is broken between code points.
        for (size_t j = 0; j < word.size();) {
            size_t n = std::min(Utf8Length(static_cast<unsigned char>(word[j])), word.size() - j);
            std::string next = current + std::string(word.substr(j, n));
            // A single code point wider than maxWidth still gets a line of its own; without the
            // empty test a blank line would come before it.
            if (!current.empty() && b.MeasureText(font, px, next).x > maxWidth) {
                out.push_back(current);
                current = std::string(word.substr(j, n));
            } else {
                current = std::move(next);
            }
            j += n;
        }
    }
    if (!current.empty()) out.push_back(current);
}
}  // namespace

std::vector<std::string> WrapText(Backend& backend, FontId font, int pixelSize, std::string_view text, float maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t before = lines.size();
        WrapLine(backend, font, pixelSize, line, maxWidth, lines);
        // A blank line still counts as one line, even where WrapLine appends nothing.
        if (lines.size() == before) lines.emplace_back();
        if (nl == std::string_view::npos) break;
        // After a final line feed the search runs once more on empty text, so "a\n" gives "a" and
        // "".
        start = nl + 1;
    }
    return lines;
}

Vec2 MeasureWrapped(Backend& backend, FontId font, int pixelSize, std::string_view text, float maxWidth) {
    // WrapText gives one empty line for empty text, which would count as a full line height.
    if (text.empty()) return {0, 0};
    auto lines = WrapText(backend, font, pixelSize, text, maxWidth);
    float w = 0;
    for (auto& l : lines) w = std::max(w, backend.MeasureText(font, pixelSize, l).x);
    return {w, backend.LineHeight(font, pixelSize) * float(lines.size())};
}

}  // namespace qe
