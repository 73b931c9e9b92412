#pragma once
// Ready-made widgets in the one look, each made as the last child of `parent`. The child structure
// is fixed, so code can reach the parts by position:
//   TextButton       button; child 0 "Text"
//   IconTextButton   button; child 0 "Text", child 1 "Image" (the icon)
//   IconButton       button; child 0 "Image"; carries PointerEvents for hover callbacks
//   Checkbox         toggle; child 0 "Box", child 1 "Text"
//   Input            input field; child 0 "Placeholder", child 1 "Text"
//   SliderWithValue  slider; child 0 "Value" (the first text: shows the value)
//   DropdownBox      dropdown with no entries; child 0 "Caption"
//   ImageCounter     image; child 0 "Count"
//   ImageLabel       child 0 "Image" (the icon), child 1 "Text"
//   HeaderLabel      child 0 "Line" (an underline), child 1 "Text"
//   ScrollView       scroll area; child 0 "Content": a vertical stack fitted to its children
// Default heights are the template heights of Style.h.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace qe::ui {

// An empty object with a rectangle.
SceneObject& MakeObject(SceneObject& parent, const std::string& name, const RectSpec& spec);
// A canvas on `parent` (usually the scene root), filling the screen.
Canvas& MakeCanvas(SceneObject& parent, const std::string& name, float scale = 1, int sortOrder = 0);

Image& MakePanel(SceneObject& parent, const std::string& name, const RectSpec& spec);
Image& MakeWindowFrame(SceneObject& parent, const std::string& name, const RectSpec& spec);
Image& MakeImage(SceneObject& parent, const std::string& name, SpriteRef sprite, const RectSpec& spec);
// A black cover over the whole canvas that takes every click under it.
Image& MakeBackdrop(SceneObject& parent, float alpha = 0.33f);
Text& MakeLabel(SceneObject& parent, const std::string& text, const RectSpec& spec);
Text& MakeTitle(SceneObject& parent, const std::string& text, const RectSpec& spec);

Button& MakeTextButton(SceneObject& parent, const std::string& title,
                       const RectSpec& spec = RectSpec::TopStretch(style::ButtonHeight));
Button& MakeIconTextButton(SceneObject& parent, const std::string& title, SpriteRef icon,
                           const RectSpec& spec = RectSpec::TopStretch(style::ImageTextButtonHeight));
Button& MakeIconButton(SceneObject& parent, SpriteRef icon, const RectSpec& spec);
Toggle& MakeCheckbox(SceneObject& parent, const std::string& title,
                     const RectSpec& spec = RectSpec::TopStretch(style::CheckboxHeight));
InputField& MakeInput(SceneObject& parent, const std::string& placeholder,
                      const RectSpec& spec = RectSpec::TopStretch(style::InputHeight));
Slider& MakeSlider(SceneObject& parent, int min, int max,
                   const RectSpec& spec = RectSpec::TopStretch(style::SliderHeight));
Dropdown& MakeDropdown(SceneObject& parent, const RectSpec& spec = RectSpec::TopStretch(style::DropdownHeight));
Image& MakeImageCounter(SceneObject& parent, SpriteRef icon, int count, const RectSpec& spec);
SceneObject& MakeImageLabel(SceneObject& parent, const std::string& title, SpriteRef icon,
                            const RectSpec& spec = RectSpec::TopStretch(style::ImageLabelHeight));
SceneObject& MakeHeaderLabel(SceneObject& parent, const std::string& title,
                             const RectSpec& spec = RectSpec::TopStretch(style::HeaderHeight));
ScrollArea& MakeScrollView(SceneObject& parent, const std::string& name, const RectSpec& spec);
// A vertical stack; with `fit` its height follows its shown children.
SceneObject& MakeStack(SceneObject& parent, const std::string& name, const RectSpec& spec, bool fit = true);

// The text child of a button (child 0), or nullptr.
Text* ButtonText(SceneObject& button);

}  // namespace qe::ui
