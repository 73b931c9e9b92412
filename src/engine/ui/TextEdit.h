#pragma once
// The editing state of a one-line text field: the text and a caret between characters.
// All positions are byte offsets on character boundaries.
#include <cstddef>
#include <string>
#include <string_view>

namespace qe::ui {

class TextEdit {
  public:
    const std::string& Text() const { return text_; }
    size_t Caret() const { return caret_; }
    // Replaces the text and puts the caret at its end.
    void SetText(std::string_view text);
    // Each edit returns whether the text changed.
    bool Insert(std::string_view utf8);
    bool Backspace();
    bool Delete();
    void Left();
    void Right();
    void Home() { caret_ = 0; }
    void End() { caret_ = text_.size(); }
    // Longest text accepted, in characters (0 = no limit).
    size_t maxLength = 0;

  private:
    std::string text_;
    size_t caret_ = 0;
};

}  // namespace qe::ui
