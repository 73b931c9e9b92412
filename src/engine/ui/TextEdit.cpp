/*
 * Edits a string around a caret held as a byte offset. Text is sanitized on its way in, and the
 * caret moves by whole characters through the utf8 helpers, so an edit doesn't split one.
 */
#include "engine/ui/TextEdit.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace qe::ui {

void TextEdit::SetText(std::string_view text) {
    text_ = utf8::Sanitize(text);
    caret_ = text_.size();
}

bool TextEdit::Insert(std::string_view input) {
    std::string clean;
    for (char c : utf8::Sanitize(input))
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean += c;  // no control characters
    if (clean.empty()) return false;
    if (maxLength) {
        // SetText ignores maxLength, so the text may already be longer; the min keeps this
        // unsigned subtraction from wrapping. With a limit of 5 and 4 characters present,
        // inserting "abc" adds only "a".
        size_t room = maxLength - std::min(maxLength, utf8::Length(text_));
        size_t cut = 0;
        for (size_t n = 0; n < room && cut < clean.size(); ++n) cut = utf8::Next(clean, cut);
        clean.resize(cut);
        if (clean.empty()) return false;
    }
    text_.insert(caret_, clean);
    caret_ += clean.size();
    return true;
}

bool TextEdit::Backspace() {
    if (caret_ == 0) return false;
    size_t start = utf8::Prev(text_, caret_);
    text_.erase(start, caret_ - start);
    caret_ = start;
    return true;
}

bool TextEdit::Delete() {
    if (caret_ >= text_.size()) return false;
    text_.erase(caret_, utf8::Next(text_, caret_) - caret_);
    return true;
}

void TextEdit::Left() { caret_ = utf8::Prev(text_, caret_); }
void TextEdit::Right() { caret_ = utf8::Next(text_, caret_); }

}  // namespace qe::ui
