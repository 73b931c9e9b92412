#pragma once
// A choice among titles. A click opens a pop-up list over everything (scrolling when long); a click
// on an entry chooses it and fires onValueChanged with its index; a click outside closes the list.
// The caption (the first text among its children) shows the chosen title.
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace qe::ui {

class Dropdown : public Selectable {
  public:
    const std::vector<std::string>& Options() const { return options_; }
    void SetOptions(std::vector<std::string> titles);
    void AddOption(std::string title);

    // -1 while there are no options.
    int Value() const { return value_; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    Event<int> onValueChanged;

    int visibleEntries = 8;  // the list scrolls beyond this many

    bool IsOpen() const;
    void Open();
    void Close();
    // The pop-up list (nullptr while closed).
    SceneObject* List() const { return popup_.Get(); }

    void OnClick(PointerButton b) override;
    void OnDestroy() override;
    void AdjustLook(Image& image, std::string& skin, Flat& flat, Color& tint) const override;
    void Draw(DrawContext& ctx) override;

  private:
    void Choose(int index);
    void ShowCaption();
    std::vector<std::string> options_;
    int value_ = -1;
    Handle<SceneObject> popup_;
};

}  // namespace qe::ui
