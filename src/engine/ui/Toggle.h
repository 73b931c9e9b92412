#pragma once
// A checkbox. Its listeners run whenever the state changes, whether by a click or by code; setting
// the state it already has does nothing.
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace qe::ui {

class Toggle : public Selectable {
  public:
    bool IsOn() const { return on_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { on_ = on; }

    Event<bool> onValueChanged;

    void OnClick(PointerButton b) override;
    void AdjustLook(Image& image, std::string& skin, Flat& flat, Color& tint) const override;

  private:
    bool on_ = false;
};

}  // namespace qe::ui
