/*
 * Turns records of the game button library into clickable menu entries and carries a click through
 * to the run with the same id. BuildMenu picks the records of a category and creates a button for
 * each; the button's action goes through GameButton::Call to the run found in LClass, and
 * BaseGameButtonRun::Call checks the requirements before Run. The buttons keep raw pointers to the
 * record and the player, so both must outlive them.
 */
#include "ui/buttons/GameButton.h"

#include "engine/Log.h"
#include "library/L.h"
#include "library/LClass.h"
#include "library/LSys.h"
#include "library/Option.h"
#include "ui/map/InputKey.h"
#include "ui/start/KAudio.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/IMapUI.h"
#include "ui/windows/PanelBuilder.h"
#include "ui/windows/UIElements.h"
#include "ui/windows/UIHelper.h"

namespace Classes::GameButtons {

qe::SpritePtr BaseGameButtonRun::Sprite(Players::Player*) { return UI::SpriteHelper::Load(Data().Sprite()); }

// Looks the record up anew on each call, so a run holds no pointer into the library.
Libraries::BaseData& BaseGameButtonRun::Data() const { return UI::GameButtonMgmt::Lib()[id]; }

void BaseGameButtonRun::Call(Players::Player* player) {
    Libraries::BaseData& record = Data();
    // The requirements can change after the menu was built, and showaction lists buttons without
    // testing them, so the click has to test too.
    if (reqs::Check(record.req, player, false)) {
        Run(player);
        return;
    }
    UI::KAudio::PlayBuzzer();
    UI::UIHelper::ShowOk(record.Name(), reqs::Desc(record.req, player).value_or(""));
}

}  // namespace Classes::GameButtons

namespace UI {

namespace {

bool ShowAction() { return Libraries::LSys::SystemFlag("showaction"); }

}  // namespace

std::string GameButtonName(Libraries::BaseData& record) {
    auto* sys = Libraries::LSys::tem.get();
    // The binding's name needs the system library, its input table and an entry with this id; if
    // one is missing, the record's own name is used.
    if (sys && sys->inputs && sys->inputs->ContainsKey(record.id)) return (*sys->inputs)[record.id].Name();
    return record.Name();
}

Libraries::BaseMgmt<Libraries::BaseData>& GameButtonMgmt::Lib() {
    // Raises an error instead of following a null pointer. BuildMenu calls this outside its try
    // block, so there the error reaches the caller.
    if (!Libraries::L::b || !Libraries::L::b->gameButtons)
        throw Tools::MissingMemberError("The game library with its game buttons is not read");
    return *Libraries::L::b->gameButtons;
}

void GameButton::Call(Libraries::BaseData& record, Players::Player* player) {
    Libraries::LClass::s->Button(record.id).Call(player);
}

qe::ui::Button& GameButton::CreateImageTextButton(Libraries::BaseData& record, qe::SceneObject& transform,
                                                  Players::Player* player) {
    // Fetched before the button is created, so a failed lookup adds nothing to transform.
    auto& run = Libraries::LClass::s->Button(record.id);
    Libraries::BaseData* rec = &record;
    std::string sound = record.Sound;
    // The record's sound plays inside the action; the closing "click" gives way to it (KAudio).
    return UIHelper::CreateImageTextButton(
        GameButtonName(record), run.Sprite(player), transform,
        [rec, sound, player] {
            KAudio::Play(sound);
            GameButton::Call(*rec, player);
        },
        "click");
}

qe::ui::Button& GameButton::CreateImageButton(Libraries::BaseData& record, qe::SceneObject& transform,
                                              Players::Player* player, IMapUI* text) {
    auto& run = Libraries::LClass::s->Button(record.id);
    Libraries::BaseData* rec = &record;
    qe::ui::Button& b = UIElements::CreateImageButton(
        run.Sprite(player), transform, [rec, player] { GameButton::Call(*rec, player); }, record.Sound);
    // A null text gives a button without hover handlers. Otherwise the handlers keep the pointer,
    // so text must live as long as the button.
    if (text) {
        std::string label = GameButtonName(record);
        UIHelper::HoverEnter(
            b, [text, label] { text->ShowPanelMessage(label); }, [text] { text->ShowPanelMessage(""); });
    }
    return b;
}

void GameButton::ShowLexicon(Libraries::BaseData& record, PanelBuilder& panel) {
    record.ShowLexicon(panel);
    reqs::BuildPanel(record.req, panel, nullptr);
}

void GameButtonMgmt::BuildMenu(Players::Player* player, const std::string& category, IMapUI* text, bool button,
                               qe::SceneObject& transform) {
    bool showAll = ShowAction();
    for (Libraries::BaseData* record : Lib().GetAllByCategory(category)) {
        // With showaction on, buttons whose requirements fail are listed as well; a click on one
        // ends in the refusal of BaseGameButtonRun::Call.
        if (!showAll && !reqs::Check(record->req, player, false)) continue;
        try {
            if (button)
                GameButton::CreateImageTextButton(*record, transform, player);
            else
                GameButton::CreateImageButton(*record, transform, player, text);
        } catch (const Tools::MissingMemberError& e) {
            // A button without its run class stays out; the menu and the start-up go on.
            qe::Log::Error("gamebutton " + record->id + ": " + e.what());
        }
    }
}

}  // namespace UI
