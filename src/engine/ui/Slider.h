#pragma once
// An integer slider from min to max with a value text (the first text among its children).
// Dragging anywhere on the track sets the value; code can set it without firing.
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace qe::ui {

class Slider : public Selectable {
  public:
    int Min() const { return min_; }
    int Max() const { return max_; }
    // Keeps the value inside the new range (without firing).
    void SetRange(int min, int max);
    int Value() const { return value_; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

    Event<int> onValueChanged;

    // The track's share of the slider's width; the rest on the right holds the value text.
    float valueTextWidth = 40;
    bool showValue = true;

    // The value at `x` (canvas units) on the track.
    int ValueAt(float x) const;
    Rect Track() const;

    bool TakesDrag() const override { return true; }
    bool IsHitTarget() const override { return true; }
    void OnDrag(Vec2 position, Vec2 delta) override;
    void Draw(DrawContext& ctx) override;

  private:
    void ShowValue();
    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
};

}  // namespace qe::ui
