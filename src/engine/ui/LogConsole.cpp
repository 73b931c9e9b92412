/*
 * Builds the log overlay and paints it from the log's entries. The maker puts the console on a
 * hidden panel under its own canvas, and showing it activates only that panel. Each draw fetches
 * the entries anew and lays them out upwards from the bottom edge, so the console keeps no text of
 * its own.
 */
#include "engine/ui/LogConsole.h"

#include "engine/ui/Painter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tree.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/Widgets.h"

namespace qe::ui {

// The console sits on a child of its canvas; showing it shows that child.
void LogConsole::Show() { Object().SetActive(true); }
// The qualified name reaches the free function; the bare name would find this member, which takes
// no argument.
bool LogConsole::IsShown() const { return qe::ui::IsShown(Object()); }

Canvas* LogConsole::GetCanvas() const {
    SceneObject* parent = Object().Parent();
    return parent ? parent->GetComponent<Canvas>() : nullptr;
}

Color LogConsole::LevelColor(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return style::TextColor;
    case LogLevel::Warning: return style::Gold;
    case LogLevel::Error: return Hex(0xe8705f);
    }
    return style::TextColor;
}

void LogConsole::Draw(DrawContext& ctx) {
    Painter& p = *ctx.painter;
    float s = ctx.scale;
    Rect r = Bounds().rect.Scaled(s);
    p.Fill(r, Hex(0x11131a, 0.88f * ctx.alpha));
    p.Fill({r.x, r.Bottom() - s, r.w, s}, WithAlpha(style::GoldDark, ctx.alpha));
    float px = fontSize * s;
    float lineH = p.LineHeight(style::Face::Body, px);
    float pad = 4 * s;
    Rect inner{r.x + pad, r.y + pad, r.w - 2 * pad, r.h - 2 * pad};
    p.SetClip(&inner);
    std::vector<LogEntry> entries = Log::Entries();
    // Newest at the bottom; older ones above as far as they fit.
    float y = inner.Bottom() - lineH;
    // Runs one row past the top so that a partly visible line is still drawn and the clip cuts it:
    // with the top at 10 and 14-unit rows, y = 0 is drawn and y = -4 ends the loop.
    for (auto it = entries.rbegin(); it != entries.rend() && y > inner.y - lineH; ++it) {
        std::string line = std::string("[") + Log::LevelName(it->level) + "] " + it->text;
        // Each entry gets exactly one row, so a text with line breaks is cut at the first.
        if (auto nl = line.find('\n'); nl != std::string::npos) line = line.substr(0, nl) + " ...";
        p.Text(utf8::Sanitize(line), style::Face::Body, px, WithAlpha(LevelColor(it->level), ctx.alpha), {inner.x, y});
        y -= lineH;
    }
    // Puts the caller's clip back; otherwise later drawing would stay cut to the console's inner
    // rectangle.
    p.SetClip(&ctx.clip);
}

LogConsole& MakeLogConsole(SceneObject& root, float scale) {
    Canvas& canvas = MakeCanvas(root, "LogConsole", scale, 1000);
    RectSpec spec = RectSpec::Fill();
    spec.anchorMin.y = 0;
    // Vertical anchors 0 to 0.5 with no size adjustment cover the upper half of the canvas.
    spec.anchorMax.y = 0.5f;
    SceneObject& panel = MakeObject(canvas.Object(), "Console", spec);
    auto& console = panel.AddComponent<LogConsole>();
    panel.SetActive(false);
    return console;
}

}  // namespace qe::ui
