#pragma once
// The in-game log console: an overlay on its own canvas (own scale, above every other canvas)
// showing the most recent log entries, coloured by level. Hidden until shown.
#include "engine/Log.h"
#include "engine/ui/Widget.h"

namespace qe::ui {

class Canvas;

class LogConsole : public Widget {
  public:
    void Show();
    bool IsShown() const;

    // The console's own canvas (its parent), for its scale; nullptr when it has none.
    Canvas* GetCanvas() const;

    static Color LevelColor(LogLevel level);

    float fontSize = 11;
    void Draw(DrawContext& ctx) override;
    // It only shows: clicks go through to the windows and the map under it.
    bool IsHitTarget() const override { return false; }
};

// Makes the console's canvas under `root` (sort order 1000) with the console on a hidden child, and
// returns the console. Showing the console's object shows it.
LogConsole& MakeLogConsole(SceneObject& root, float scale = 1);

}  // namespace qe::ui
