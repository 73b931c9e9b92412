#pragma once
// Stacks and content fitting. A vertical stack puts its shown children top to bottom in child order,
// each at its own height, with no spacing or padding, so the sum of the children's heights is exactly
// the stack's content height. Horizontal stacks do the same left to right with widths.
#include "engine/ui/Widget.h"

namespace qe::ui {

class VerticalStack : public Widget {};
class HorizontalStack : public Widget {};

// Sizes its object to its content: the stacked children's heights, or the wrapped text's height.
class ContentFitter : public Widget {
public:
    bool fitHeight = true;
};

// Sum of the heights of the shown children of a stack, as the layout will place them.
float StackContentHeight(SceneObject& stack);

}  // namespace qe::ui
