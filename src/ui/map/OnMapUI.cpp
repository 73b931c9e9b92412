/*
 * Turns left clicks on the map into fields and shows what stands there in a unit panel, a building
 * panel and a notification bar. Update filters out clicks meant for widgets or windows,
 * UpdatePanelOnMouse offers the field to a waiting action, and UpdatePanel hands it to both panels
 * if no action took it. The panels remember a uid rather than a pointer and look the element up at
 * each use, so one that has died or gone reads as nothing. Button handlers follow the same idea
 * and capture ids or handles. The notification bar reads the panels' choice through
 * OnMapUI::Get(), so a panel must store its uid before it refreshes the bar.
 */
#include "ui/map/OnMapUI.h"

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tree.h"
#include "engine/ui/UiSystem.h"
#include "library/L.h"
#include "library/LSys.h"
#include "library/T.h"
#include "rules/actions/ActionPanel.h"
#include "rules/actions/ActionUI.h"
#include "rules/actions/BaseActiveAction.h"
#include "ui/buttons/GameButton.h"
#include "ui/map/CameraMove.h"
#include "ui/map/InputAction.h"
#include "ui/map/InputKey.h"
#include "ui/start/KAudio.h"
#include "ui/start/SpriteHelper.h"
#include "ui/windows/UIElements.h"
#include "ui/windows/UIHelper.h"
#include "ui/windows/WindowsMgmt.h"
#include "world/BuildingMgmt.h"
#include "world/GameMgmt.h"
#include "world/Info.h"
#include "world/MapElementInfo.h"
#include "world/Player.h"
#include "world/S.h"
#include "world/Town.h"
#include "world/UnitMgmt.h"

namespace UI {

using Game::S;
using MapElements::MapElementInfo;

void WriteLine(qe::ui::Text* line, const std::string& text, bool error) {
    // Without a text line the whole call is dropped, the buzzer included.
    if (!line) return;
    // The colour is set on every write, so a normal message after an error turns the line white
    // again.
    line->color = error ? qe::Color{1, 0.3f, 1, 1} : qe::Color{1, 1, 1, 1};
    line->SetValue(text);
    if (error) KAudio::PlayBuzzer();
}

// --- panels ---

MapElementInfo* MapElementUI::Active() const {
    // A uid of -1 means nothing is shown. The building flag picks the registry to search, so the
    // same number can be looked up as a unit or as a building without confusion.
    if (activeUid_ < 0 || !S::IsRunning()) return nullptr;
    MapElementInfo* e = building ? static_cast<MapElementInfo*>(S::Building().ByUid(activeUid_))
                                 : static_cast<MapElementInfo*>(S::Unit().ByUid(activeUid_));
    return e && !e->IsDead() ? e : nullptr;
}

void MapElementUI::ShowPanelMessage(const std::string& text) { WriteLine(infoText.Get(), text, false); }

// The unit comes from Active(), so with no living unit in the panel an error gives just the text
// and the buzzer.
void MapElementUI::ShowPanelMessageError(const std::string& text) {
    // Nothing to say clears the line without a sound.
    WriteLine(infoText.Get(), text, !text.empty());
    // The refused unit shakes its head.
    if (!building && !text.empty())
        if (auto* unit = dynamic_cast<Units::UnitInfo*>(Active()))
            unit->animator.IdleAnimation(unit->DataUnit(), Units::UnitAnimatorType::No, 3);
}

void MapElementUI::UpdatePanel(MapElementInfo* element) {
    if (auto* input = InputAction::Current()) input->SetActive(element, building);
    // Must be stored before the bar is refreshed on the next step: ShowTown asks for the active
    // element, which is found through this uid.
    activeUid_ = element ? element->Uid() : -1;
    if (auto* ui = OnMapUI::Get(); ui && ui->InfoUi) ui->InfoUi->UpdatePanel();
    if (!element) {
        Object().SetActive(false);
        return;
    }
    UpdateInfoButton();
    AddButtons();
}

// Goes through Active(), so an element that died since the last build hides the panel instead of
// getting new buttons.
void MapElementUI::Rebuild() { UpdatePanel(Active()); }

void MapElementUI::UpdateInfoButton() {
    Object().SetActive(true);
    MapElementInfo* e = Active();
    if (!e) return;
    if (info) {
        auto images = info->Object().GetComponentsInChildren<qe::ui::Image>(true);
        // The picture belongs on the second image found; with fewer than two images it is left
        // alone.
        if (images.size() > 1) images[1]->SetSprite(qe::ui::SpriteRef(SpriteHelper::Load(e->Sprite())));
        // One handler for the element shown now; it is looked up again when clicked.
        info->onClick.Clear();
        int64_t uid = e->Uid();
        bool b = building;
        info->onClick.Add([uid, b] {
            UIHelper::Guard([uid, b] {
                MapElementInfo* el = b ? static_cast<MapElementInfo*>(S::Building().ByUid(uid))
                                       : static_cast<MapElementInfo*>(S::Unit().ByUid(uid));
                if (el && !el->IsDead()) el->ShowInfoWindow();
            });
            KAudio::PlayClick();
        });
    }
    // The status is the panel's resting text. FillButtons may replace it with an action's prompt,
    // and leaving a hovered button brings it back.
    ShowPanelMessage(e->Status(S::ActPlayerID()));
}

void MapElementUI::AddButtons() {
    // The buttons must be in the row before it is measured.
    FillButtons();
    FitWidth();
}

// Sizes row, text line and frame from the summed widths of the buttons. With a built row of 300 in
// a panel of 400, buttons totalling 360 give a row of 360 and a panel of 400 + 360 - 300 = 460;
// buttons totalling 200 leave both at 300 and 400.
void MapElementUI::FitWidth() {
    auto* row = actions ? actions->GetComponent<qe::ui::RectTransform>() : nullptr;
    auto* frame = Object().GetComponent<qe::ui::RectTransform>();
    if (!row || !frame) return;
    // Measured once, before the first widening; -1 marks it as not done. Later calls start from
    // these values, so the panel shrinks back when there are fewer buttons.
    if (builtRowWidth_ < 0) builtRowWidth_ = row->Width(), builtPanelWidth_ = frame->Width();
    float used = 0;
    for (qe::SceneObject* c : qe::ui::ChildrenOf(*actions))
        if (auto* rt = c->GetComponent<qe::ui::RectTransform>()) used += rt->Width();
    float width = std::max(builtRowWidth_, used);
    row->SetWidth(width);
    if (auto* line = infoText ? infoText->Object().GetComponent<qe::ui::RectTransform>() : nullptr)
        line->SetWidth(width);
    frame->SetWidth(builtPanelWidth_ + width - builtRowWidth_);
}

namespace {

// The row lays its buttons side by side by their own widths; a text button made for a column has
// none, so it would be drawn and hit nowhere.
void FitCancel(qe::ui::Button& button) {
    if (auto* rt = button.Object().GetComponent<qe::ui::RectTransform>()) {
        rt->spec.size.x = 220;
        rt->spec.anchorMin.y = rt->spec.anchorMax.y = 0;
        rt->spec.size.y = 36;
    }
}

}  // namespace

// Fills the row for one of three states, tested in this order: an action of this panel is waiting
// for a field, the element has a prepared action, or neither. The first two show a single cancel
// button and return, so no other action can be started from this panel meanwhile.
void MapElementUI::FillButtons() {
    MapElementInfo* e = Active();
    if (!actions || !e) return;
    UIHelper::ClearChild(*actions);
    auto* active = Actions::ActionUI::ActiveAction();
    // A selection started from the unit panel leaves the building panel with its normal buttons,
    // and the other way round.
    bool mine = active && Actions::ActionUI::ActiveOnBuilding() == building;
    bool b = building;
    if (mine) {
        ShowPanelMessage(Actions::ActionUI::PanelMessage());
        auto& btn = UIHelper::CreateImageTextButton(
            Actions::ActionUI::CancelText(), SpriteHelper::Load("no"), *actions,
            [b] { Actions::ActionUI::SetActiveAction(nullptr, b); }, "cancel");
        FitCancel(btn);
        return;
    }
    if (Actions::ActionPanel::HasWaiting(*e)) {
        // The handler keeps the uid and searches again when clicked, since the element may be gone
        // by then.
        int64_t uid = e->Uid();
        auto& btn = UIHelper::CreateImageTextButton(
            "Cancel preparation", SpriteHelper::Load("no"), *actions,
            [uid, b] {
                MapElementInfo* el = b ? static_cast<MapElementInfo*>(S::Building().ByUid(uid))
                                       : static_cast<MapElementInfo*>(S::Unit().ByUid(uid));
                if (!el) return;
                Actions::ActionPanel::CancelWaiting(*el);
                // Refreshes the whole field, so the normal action buttons replace the cancel
                // button.
                if (auto* ui = OnMapUI::Get()) ui->UpdatePanel(el->Pos());
            },
            "cancel");
        FitCancel(btn);
        return;
    }
    int64_t uid = e->Uid();
    for (const Actions::ActionButton& ab : Actions::ActionPanel::Buttons(*e, S::ActPlayer())) {
        // Press identifies the action by the index stored in the button record, not by its place
        // in this loop.
        int index = ab.index;
        auto& btn = UIElements::CreateImageButton(
            SpriteHelper::Load(ab.icon), *actions,
            [uid, b, index] {
                MapElementInfo* el = b ? static_cast<MapElementInfo*>(S::Building().ByUid(uid))
                                       : static_cast<MapElementInfo*>(S::Unit().ByUid(uid));
                if (el) Actions::ActionPanel::Press(*el, index, S::ActPlayer());
            },
            ab.sound);
        // When a key is bound to the action's id, the name includes that key. The text is fixed
        // here, so a key changed later shows up only after the row is rebuilt.
        std::string hover = ab.Hover(InputMgmt::ActionName(ab.id, ab.name));
        qe::Handle<MapElementUI> self(this);
        UIHelper::HoverEnter(
            btn,
            [self, hover] {
                if (self) self->ShowPanelMessage(hover);
            },
            [self] {
                if (!self) return;
                // The status is fetched when the pointer leaves, not when the button was made, so
                // it reflects what has happened since.
                if (auto* el = self->Active()) self->ShowPanelMessage(el->Status(S::ActPlayerID()));
            });
    }
}

// --- notification bar ---

void InfoUI::ShowPanelMessage(const std::string& text) { WriteLine(infoText.Get(), text, false); }
void InfoUI::ShowPanelMessageError(const std::string& text) { WriteLine(infoText.Get(), text, true); }

// Rebuilds the bar with one button for each unread notice of the current round. The town is shown
// only when there is none, or when no game or player is active.
void InfoUI::UpdatePanel() {
    if (!infoButtons) return;
    UIHelper::ClearChild(*infoButtons);
    bool added = false;
    if (auto* p = S::IsRunning() ? S::ActPlayer() : nullptr) {
        int round = S::Round().Round();
        for (auto& info : p->info.infos) {
            // Stops at the first entry of another round, which relies on this round's entries
            // standing at the front. In round 5, entries of rounds 5, 5, 4 give at most two
            // buttons.
            if (info->round != round) break;
            if (info->read) continue;
            AddInfoButton(info);
            added = true;
        }
    }
    if (!added) ShowTown();
}

void InfoUI::AddInfoButton(const std::shared_ptr<Game::Info>& info) {
    if (!infoButtons) return;
    qe::Handle<InfoUI> self(this);
    // The click handler needs the button, but the button exists only after the handler is passed
    // in. The shared holder is created empty and filled right after creation.
    auto holder = std::make_shared<qe::Handle<qe::SceneObject>>();
    auto& btn = UIElements::CreateImageButton(
        SpriteHelper::Load(info->icon), *infoButtons,
        [self, info, holder] {
            if (!self) return;
            // A notice with an action runs it and is not dismissed here; one without is dismissed
            // and its text opens in a window.
            if (info->action) {
                info->CallAction();
                return;
            }
            self->Dismiss(info, holder->Get());
            UIHelper::ShowOk("Notification", info->title + ";;" + info->desc);
        },
        "click");
    *holder = &btn.Object();
    auto& click = btn.Object().AddComponent<ClickableObject>();
    // A right click dismisses any notice, even one with an action, without running or opening it.
    click.right = [self, info, holder] {
        if (self) self->Dismiss(info, holder->Get());
    };
    std::string title = info->title;
    UIHelper::HoverEnter(
        btn,
        [self, title] {
            if (self) self->ShowPanelMessage(title);
        },
        [self] {
            if (self) self->ShowPanelMessage("");
        });
}

void InfoUI::Dismiss(const std::shared_ptr<Game::Info>& info, qe::SceneObject* button) {
    KAudio::PlayCancel();
    ShowPanelMessage("");
    // Marked before the bar can be rebuilt below; otherwise UpdatePanel would add the same notice
    // again.
    info->read = true;
    if (button) button->Destroy();
    // The button is out of the tree at once, so an empty bar means it was the last.
    if (infoButtons && infoButtons->ChildCount() == 0) UpdatePanel();
}

void InfoUI::ShowTown() {
    if (!infoButtons) return;
    UIHelper::ClearChild(*infoButtons);
    auto* ui = OnMapUI::Get();
    // The unit shown takes precedence over the building, so the bar describes the unit's town when
    // both are on the field.
    MapElementInfo* e = ui ? ui->GetActive() : nullptr;
    if (!e) return;
    qe::Log::Info("show town " + e->Name());
    Towns::Town* town = e->Town();
    if (!town) return;
    // The handler keeps the id and finds the town again on a click, which does nothing if the game
    // has ended or the town is gone.
    int tid = town->id;
    qe::Handle<InfoUI> self(this);
    auto& btn = UIElements::CreateImageButton(
        SpriteHelper::Load(town->GetIcon()), *infoButtons,
        [tid] {
            if (auto* t = S::IsRunning() ? S::Towns().Find(tid) : nullptr) t->ShowDetails();
        },
        "click");
    // The coat's colour is decoration: if reading it throws, the button stays with its own colour
    // and the rest of the bar is still built.
    try {
        auto c = town->Coat().color;
        // The button's own picture, its first child image.
        if (auto* img = btn.Object().Find("Image"))
            if (auto* i = img->GetComponent<qe::ui::Image>()) i->color = qe::Color{c[0], c[1], c[2], c[3]};
    } catch (const std::exception& ex) {
        qe::Log::Warning(std::string("town coat: ") + ex.what());
    }
    std::string details = Libraries::T("townDetails", e->Name(), town->name);
    UIHelper::HoverEnter(
        btn,
        [self, details] {
            if (self) self->ShowPanelMessage(details);
        },
        [self] {
            if (self) self->ShowPanelMessage("");
        });
    if (!Libraries::L::b || !Libraries::L::b->res) return;
    for (auto* r : Libraries::L::b->res->Values()) {
        // A known resource gets a counter even at amount 0; special and unknown ones are left out.
        if (r->special || !town->KnowRes(r->id)) continue;
        int amount = town->GetRes(r->id);
        auto& counter = UIElements::CreateImageCounter(*infoButtons, amount, r->Sprite());
        std::string line = Libraries::T("townRes", town->name, r->Text(amount));
        // A counter is no button; it takes the pointer itself.
        auto* events = counter.GetComponent<qe::ui::PointerEvents>();
        // Added only when the counter has none, so both hover handlers share one component.
        if (!events) events = &counter.AddComponent<qe::ui::PointerEvents>();
        events->onEnter.Add([self, line] {
            if (self) self->ShowPanelMessage(line);
        });
        events->onExit.Add([self] {
            if (self) self->ShowPanelMessage("");
        });
    }
}

// --- bars ---

void BottomUI::ShowPanelMessage(const std::string& text) {
    // The bottom bar has no text line of its own and borrows the one held by OnMapUI; without that
    // object the message is dropped.
    if (auto* ui = OnMapUI::Get()) WriteLine(ui->bottomButtonText.Get(), text, false);
}
void BottomUI::ShowPanelMessageError(const std::string& text) {
    if (auto* ui = OnMapUI::Get()) WriteLine(ui->bottomButtonText.Get(), text, true);
}

OnMapUI* OnMapUI::self_ = nullptr;

void OnMapUI::Awake() {
    self_ = this;
    // Created here because BuildMenus passes its pointer to the bottom bar's buttons as their
    // message target.
    bottomUI = std::make_unique<BottomUI>();
}

void OnMapUI::KeepPanelsApart() {
    if (!unitUI || !buildingUI) return;
    auto* u = unitUI->Object().GetComponent<qe::ui::RectTransform>();
    auto* b = buildingUI->Object().GetComponent<qe::ui::RectTransform>();
    if (!u || !b) return;
    if (buildingPanelY_ == 0) buildingPanelY_ = b->spec.position.y;
    // Each pass starts from the built height, not the current one, so repeated frames do not push
    // the panel further up.
    float y = buildingPanelY_;
    if (unitUI->Object().Shown() && buildingUI->Object().Shown()) {
        // The last layout's rectangles; the width each panel asks for is the one that counts.
        const qe::ui::Rect& ur = u->Computed();
        // Recovers the canvas width from the right edge minus the panel's offset. With x 690,
        // width 300 and offset -10 that is 990 + 10 = 1000, and the building panel's left edge is
        // again 690. A unit panel at x 10 with width 700 needs 10 + 700 + 8 = 718, so the building
        // panel moves up; at width 600 it needs 618 and stays.
        float canvasWidth = b->Computed().x + b->Computed().w - b->spec.position.x;
        constexpr float gap = 8;
        if (ur.x + u->Width() + gap > canvasWidth + b->spec.position.x - b->Width())
            y = buildingPanelY_ - u->Height() - gap;
    }
    // Runs every frame, so a layout change is reported only when the height really differs.
    if (b->spec.position.y != y) {
        b->spec.position.y = y;
        qe::ui::UiSystem::ContentChanged();
    }
}

void OnMapUI::Update() {
    // Done before the click tests, whose early returns would otherwise skip it in most frames.
    KeepPanelsApart();
    // A press a widget took is never a map click, even when that widget is gone by now.
    auto& ui = qe::ui::UiSystem::Get();
    if (!qe::Input::GetMouseButtonDown(0) || ui.PressTaken(0) || ui.PointerOverUi()) return;
    if (WindowsMgmt::self && WindowsMgmt::self->AnyOpenWindow()) return;
    UpdatePanelOnMouse();
}

void OnMapUI::OnDestroy() {
    // If a newer instance has already registered itself, destroying the older one must not clear
    // its pointer.
    if (self_ == this) self_ = nullptr;
}

void OnMapUI::ShowPanelMessage(const std::string& text) { WriteLine(menuButtonText.Get(), text, false); }
void OnMapUI::ShowPanelMessageError(const std::string& text) { WriteLine(menuButtonText.Get(), text, true); }

void OnMapUI::UpdatePanel(const Tools::KVector& pos) {
    if (Actions::ActionUI::ActiveAction())
        Actions::ActionUI::SetActiveAction(nullptr, Actions::ActionUI::ActiveOnBuilding());
    if (!S::IsRunning()) return;
    auto* p = S::ActPlayer();
    // A fogged field closes both panels, so a click reveals nothing about what stands there.
    if (S::Fog() && p && !p->fog.Visible(pos)) {
        if (unitUI) unitUI->UpdatePanel(nullptr);
        if (buildingUI) buildingUI->UpdatePanel(nullptr);
        return;
    }
    // Each call also refreshes the notification bar. During the first, the building panel still
    // holds its previous element; the second call leaves the bar matching both.
    if (unitUI) unitUI->UpdatePanel(S::Unit().At(pos));
    if (buildingUI) buildingUI->UpdatePanel(S::Building().At(pos));
}

void OnMapUI::ClearPanels() {
    // A new turn: the last player's refusal is not this player's.
    ShowPanelMessage("");
    if (unitUI) unitUI->UpdatePanel(nullptr);
    if (buildingUI) buildingUI->UpdatePanel(nullptr);
}

MapElementInfo* OnMapUI::GetActive() const {
    if (unitUI)
        if (auto* u = unitUI->Active()) return u;
    return buildingUI ? buildingUI->Active() : nullptr;
}

Tools::KVector OnMapUI::FieldAt(float x, float y) {
    qe::Camera* cam = qe::App::Get().MainCamera();
    // Without a camera the screen point is used as the world point unchanged.
    qe::Vec2 w = cam ? cam->ScreenBottomLeftToWorld({x, y}) : qe::Vec2{x, y};
    // Field x spans [x, x + 1); truncating toward zero keeps -0.5 on column 0.
    return Tools::KVector(static_cast<int>(w.x), static_cast<int>(w.y), ActiveLevel());
}

void OnMapUI::UpdatePanelOnMouse() {
    qe::Vec2 m = qe::Input::MousePositionBottomLeft();
    Tools::KVector pos = FieldAt(m.x, m.y);
    qe::Log::Info("Click on " + pos.ToString());
    if (!S::IsRunning() || !pos.Valid()) {
        KAudio::PlayBuzzer();
        return;
    }
    // A waiting action gets the field first. UpdatePanel would cancel that action, so it runs only
    // when Click reports that the field was not used.
    if (!Actions::ActionUI::Click(pos)) UpdatePanel(pos);
    bool center = Libraries::LSys::SystemFlag("centermouse");
    if (center)
        if (auto* cam = CameraMove::Get()) cam->MoveTo(pos);
}

void OnMapUI::BuildMenus() {
    // The menus are built without a running game too, with a null player.
    auto* p = S::IsRunning() ? S::ActPlayer() : nullptr;
    if (menuButton) {
        UIHelper::ClearChild(*menuButton);
        // The third argument is where the buttons' messages go: this object for the top bar,
        // bottomUI for the bottom one.
        GameButtonMgmt::BuildMenu(p, "top", this, false, *menuButton);
    }
    if (bottomButton) {
        UIHelper::ClearChild(*bottomButton);
        GameButtonMgmt::BuildMenu(p, "bottom", bottomUI.get(), false, *bottomButton);
    }
}

}  // namespace UI
