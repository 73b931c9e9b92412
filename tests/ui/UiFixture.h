#pragma once
// Headless scenes for the interface tests: an empty scene with the window interface, or the title
// scene run to its menu. Static state of the game (libraries, registries, icon cache) is reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tree.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "support/HeadlessApp.h"
#include "support/UiDriver.h"
#include "ui/start/Scenes.h"
#include "ui/start/SpriteHelper.h"
#include "ui/start/StartGame.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/WindowsMgmt.h"

namespace uitest {

inline void ResetGameState() {
    Libraries::L::b.reset();
    Libraries::LSys::tem.reset();
    UI::SpriteHelper::ClearCacheForTests();
}

// A scene 0 holding only the interface roots (no start-up), with the class registry built.
inline qmtest::HeadlessApp::Options InterfaceScene() {
    ResetGameState();
    qmtest::HeadlessApp::Options o;
    o.setup = [](qe::App& app) {
        Libraries::LClass::Init();
        app.RegisterScene(0, [](qe::SceneObject& root) { UI::BuildInterface(root, {}); });
    };
    o.firstScene = 0;
    return o;
}

// The game's scenes, starting in the title scene.
inline qmtest::HeadlessApp::Options GameScenes() {
    ResetGameState();
    qmtest::HeadlessApp::Options o;
    o.setup = [](qe::App& app) { UI::RegisterScenes(app); };
    o.firstScene = 0;
    return o;
}

inline UI::StartGame* Title() { return qe::App::Get().FindComponent<UI::StartGame>(); }

inline bool RunToMenu(qmtest::HeadlessApp& app) {
    return app.RunUntil([] { return Title() && Title()->Ready(); }, 2000);
}

inline float Height(qe::SceneObject& o) { return o.GetComponent<qe::ui::RectTransform>()->spec.size.y; }
inline qe::ui::Vec2 Size(qe::SceneObject& o) { return o.GetComponent<qe::ui::RectTransform>()->spec.size; }

// Texts of the buttons directly below a container, in order.
inline std::vector<std::string> ButtonTexts(qe::SceneObject& container) {
    std::vector<std::string> out;
    for (qe::SceneObject* c : qe::ui::ChildrenOf(container))
        if (auto* b = c->GetComponent<qe::ui::Button>()) {
            auto kids = qe::ui::ChildrenOf(*c);
            out.push_back(kids.empty() ? "" : kids[0]->GetComponent<qe::ui::Text>()->Value());
            (void)b;
        }
    return out;
}

inline std::vector<std::string> OpenWindows() {
    std::vector<std::string> out;
    if (UI::WindowsMgmt::self)
        for (auto* m : UI::WindowsMgmt::self->GetAllOpenWindow()) out.push_back(m->Object().Name());
    return out;
}

inline std::vector<std::string> Effects(qmtest::HeadlessApp& app) {
    std::vector<std::string> out;
    for (auto& s : app.Sounds())
        if (s.source == qe::PlayedSound::Source::Effects) out.push_back(s.path);
    return out;
}

}  // namespace uitest
