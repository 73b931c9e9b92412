#pragma once
// The one look of the interface: palette, fonts, template heights and the skin picture names.
// Heights are in canvas units; the canvas scale turns them into pixels.
#include <string_view>

#include "engine/ui/Geometry.h"

namespace qe::ui::style {

// Palette: dark slate panels, parchment text, gold accents.
inline constexpr Color Panel = Hex(0x2b2f3a);
inline constexpr Color PanelLight = Hex(0x3a4050);
inline constexpr Color PanelDark = Hex(0x1e2129);
inline constexpr Color Border = Hex(0x555d70);
inline constexpr Color TextColor = Hex(0xf0e6d2);
inline constexpr Color Gold = Hex(0xd9a441);
inline constexpr Color GoldDark = Hex(0x9c7226);
inline constexpr Color Disabled = Hex(0x6b6f78);
inline constexpr Color DisabledText = Hex(0x9a9ca3);
inline constexpr Color Placeholder = Hex(0xf0e6d2, 0.45f);
inline constexpr Color Backdrop = Hex(0x000000, 0.33f);
inline constexpr Color White = Hex(0xffffff);
inline constexpr Color Magenta = Hex(0xff00ff);

// Text on the light skin pictures (parchment window, light fields, tan buttons) turns to ink.
inline constexpr Color Ink = Hex(0x2b1d10);
inline constexpr Color GoldInk = Hex(0x7a4a10);
inline constexpr Color DisabledInk = Hex(0x55555c);

// Template heights.
inline constexpr float HeaderHeight = 24;
inline constexpr float ImageLabelHeight = 24;
inline constexpr float ButtonHeight = 32;
inline constexpr float ImageTextButtonHeight = 32;
inline constexpr float InputHeight = 32;
inline constexpr float SliderHeight = 32;
inline constexpr float DropdownHeight = 32;
inline constexpr float CheckboxHeight = 24;
inline constexpr float TitleBarAndPadding = 48;  // title bar 32 + 8 padding above and below the content
inline constexpr float DropdownItemHeight = 24;
inline constexpr float DefaultWindowWidth = 300;

// Fonts: the body face reads well small; the title face is for headers and window titles.
// 12.5 units fits about 35 characters on a 300-unit line.
enum class Face { Body, Title };
inline constexpr float BodySize = 12.5f;
inline constexpr float TitleSize = 16;
inline constexpr float HeaderSize = 14;

// Skin pictures (9-slice PNGs under the data folder); used when present, flat drawing otherwise.
inline constexpr const char* SkinPanel = "UI/panel";
inline constexpr const char* SkinButton = "UI/button";
inline constexpr const char* SkinButtonHover = "UI/button_hover";
inline constexpr const char* SkinButtonPressed = "UI/button_pressed";
inline constexpr const char* SkinButtonDisabled = "UI/button_disabled";
inline constexpr const char* SkinCheckbox = "UI/checkbox";
inline constexpr const char* SkinCheckboxOn = "UI/checkbox_on";
inline constexpr const char* SkinSlider = "UI/slider";
inline constexpr const char* SkinSliderKnob = "UI/slider_knob";
inline constexpr const char* SkinDropdown = "UI/dropdown";
inline constexpr const char* SkinInput = "UI/input";
inline constexpr const char* SkinWindow = "UI/window";
inline constexpr const char* SkinBackdrop = "UI/backdrop";

// Whether a skin picture is light, so the standard text colours on it must turn to ink.
bool IsLightSkin(std::string_view name);
// The ink for one of the standard text colours; other colours (the game's own) stay as they are.
Color InkFor(Color c);

}  // namespace qe::ui::style
