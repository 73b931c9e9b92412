/*
 * Builds the mod list screen: backdrop, window frame, title, scrolling list and back button, each
 * made under the object that holds it. The list is read once from ModHost while building, and each
 * checkbox then writes its change straight back, so leaving the scene needs no save step.
 */
#include "engine/ui/ModsScene.h"

#include "engine/App.h"
#include "engine/ModHost.h"
#include "engine/Paths.h"
#include "engine/Services.h"
#include "engine/ui/Widgets.h"

namespace qe::ui {

float AutoScale(int screenWidthPx, float dpi) { return screenWidthPx >= 1920 || dpi > 160 ? 2.f : 1.f; }

void BuildModsScene(SceneObject& root) {
    Canvas& canvas = MakeCanvas(root, "UICanvas", AutoScale(Services::ScreenWidth(), Services::ScreenDpi()));
    SceneObject& ui = canvas.Object();
    // The menus' painting behind the window; a plain slate panel until the picture exists.
    Image& backdrop = MakeBackdrop(ui, 1);
    backdrop.SetSkin(style::SkinBackdrop, Flat::Panel);
    backdrop.color = Color{1, 1, 1, 1};

    const float width = 400, height = 360;
    Image& frame = MakeWindowFrame(ui, "ModsWindow", RectSpec::Centered(width, height));
    SceneObject& win = frame.Object();
    MakeTitle(win, "Mods", RectSpec::TopStretch(32));

    RectSpec listSpec = RectSpec::Fill();
    // Leaves room for the title with a gap above and the button below: 360 - 88 gives a height of
    // 272, and the shift of -4 puts the list from 40 to 312 in the window, with 16 units free on
    // either side.
    listSpec.size = {-32, -(32 + 8 + 48)};
    listSpec.position = {0, (32 + 8 - 48) / 2.f};
    Image& listBg = MakePanel(win, "List", listSpec);
    ScrollArea& scroll = MakeScrollView(listBg.Object(), "Scroll", RectSpec::Fill());
    scroll.Bounds().spec.size = {-8, -8};
    SceneObject& content = *scroll.Content();

    auto mods = ModHost::InstalledMods();
    if (mods.empty()) {
        RectSpec s = RectSpec::TopStretch(64);
        Text& t = MakeLabel(content, "No mods installed. Put a mod's folder into " + Paths::ModsDir().string(), s);
        t.valign = VAlign::Top;
    }
    for (const auto& path : mods) {
        std::string id = path.filename().string();
        Toggle& t = MakeCheckbox(content, id);
        // Set before the handler is attached and without firing, so filling the list writes
        // nothing back to ModHost.
        t.SetIsOnWithoutNotify(ModHost::IsEnabled(id));
        // The id is captured by value because the loop's string is gone by the time the box is
        // clicked.
        t.onValueChanged.Add([id](bool on) { ModHost::SetEnabled(id, on); });
    }

    RectSpec backSpec = RectSpec::At({0.5f, 1}, {0.5f, 1}, {0, -8}, {160, style::ButtonHeight});
    Button& back = MakeTextButton(win, "Back", backSpec);
    back.onClick.Add([] { App::Get().LoadScene(0); });
}

}  // namespace qe::ui
