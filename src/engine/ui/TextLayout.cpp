/*
 * Breaks text into lines in two steps: WrapLines cuts at newlines, then WrapParagraph adds words
 * to a line while the measured result still fits. Each paragraph gives at least one line, so empty
 * text yields one empty line.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Utf8.h"

namespace qe::ui {
namespace {

void WrapParagraph(std::string_view para, float maxWidth, const MeasureFn& measure, std::vector<std::string>& out) {
    std::string line;
    size_t pos = 0;
    auto flush = [&] {
        out.push_back(line);
        line.clear();
    };
    while (pos < para.size()) {
        size_t end = para.find(' ', pos);
        if (end == std::string_view::npos) end = para.size();
        std::string_view word = para.substr(pos, end - pos);
        // An empty line takes the word without a separator, so " a" becomes "a", while "a  b"
        // keeps both spaces if it fits.
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (measure(candidate) <= maxWidth || (line.empty() && word.empty())) {
            line = std::move(candidate);
        } else {
            if (!line.empty()) flush();
            // A word too long for a whole line is cut by characters.
            size_t start = 0;
            while (start < word.size() && measure(word.substr(start)) > maxWidth) {
                // At least one character is taken even if it is too wide, or the loop would never
                // advance. With characters 10 wide and a limit of 35, "abcdefgh" gives "abc" and
                // "def", and "gh" starts the next line.
                size_t cut = utf8::Next(word, start);
                while (cut < word.size() && measure(word.substr(start, utf8::Next(word, cut) - start)) <= maxWidth)
                    cut = utf8::Next(word, cut);
                out.emplace_back(word.substr(start, cut - start));
                start = cut;
            }
            line = std::string(word.substr(start));
        }
        pos = end + 1;
    }
    flush();
}

}  // namespace

std::vector<std::string> WrapLines(std::string_view text, float maxWidth, const MeasureFn& measure) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (true) {
        size_t nl = text.find('\n', pos);
        std::string_view para = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (maxWidth <= 0)
            out.emplace_back(para);
        else
            WrapParagraph(para, maxWidth, measure, out);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return out;
}

}  // namespace qe::ui
