#pragma once
// The actions that let the player pick a target field with two clicks. The instance is shared, so the
// selection under way lives in it; the on-map interface keeps one active action at a time (ActionUI).
#include <optional>
#include <vector>

#include "rules/actions/BasePerformAction.h"

namespace Classes::Actions {

struct GridPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GridPoint&) const = default;
};

class BaseActiveAction : public BasePerformAction {
  public:
    using BasePerformAction::BasePerformAction;
    using BasePerformAction::Perform;

    MapElements::MapElementInfo* mapElementInfo = nullptr;
    Tools::KVector initPos;
    Players::Player* player = nullptr;
    // The holder being performed: its element's list and place, so a changed list is noticed.
    ActionHolder* action = nullptr;
    std::vector<GridPoint> Points;
    std::optional<Tools::KVector> LastClickPos;

    // Starts the selection: stores the element, holder and field, becomes the active action, marks.
    void Perform(ActionEvent evt, Players::Player* player, MapElements::MapElementInfo* info, const Tools::KVector& pos,
                 ActionHolder& holder) override;
    void Perform(ActionEvent evt, Players::Player* player, ActionHolder& holder) override;

    // Clears the marks; run whenever the on-map interface replaces or clears this action.
    void Remove();
    using BasePerformAction::Remove;

    virtual void PreRun() = 0;
    virtual void RemoveAfter() {}
    virtual std::string PanelMessage() = 0;
    virtual void ClickFirst() = 0;
    virtual void ClickFirstCancel() = 0;
    virtual void ClickSecond() = 0;
    // A click on a field of the shown level: the same field twice performs, a field the first click
    // takes starts the selection, any other cancels it with a sound.
    virtual void Click(const Tools::KVector& pos);
    // Whether a first click on the field starts the selection: a marked field.
    virtual bool TakesFirstClick(const Tools::KVector& pos) const { return Marked(pos); }

    // Whether the active element is a building (its panel shows the selection).
    bool OnBuilding() const;

  protected:
    // Marks the field with selection tile 0..3 and remembers it.
    void Color(const Tools::KVector& pos, int tile);
    void ClearMarks();
    bool Marked(const Tools::KVector& pos) const;
    // Ends the selection (the marks go).
    void Cancel();
    // The message line of the acting element's panel.
    void Message(const std::string& text);
    void MessageError(const std::string& text);
    // Whether the element of this selection still exists.
    bool ElementAlive() const;

    // The selection is carried out: the points taken when it started stay taken.
    void Keep() { charged_ = 0; }

  private:
    int64_t uid_ = -1;
    int charged_ = 0;  // points the start took; given back when the selection is cancelled
};

}  // namespace Classes::Actions
