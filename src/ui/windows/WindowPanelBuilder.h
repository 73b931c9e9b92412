#pragma once
// The plain window: a title, one panel filled through its builder, usually a close button last, and
// a backdrop that darkens the screen behind it. Its height follows its content.
#include <string>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "ui/windows/PanelBuilder.h"

namespace UI {

class WindowPanelBuilder : public qe::Component {
  public:
    qe::Handle<PanelBuilder> panel;

    // A new window named title under "WindowsMgmt"; shown by Finish.
    static WindowPanelBuilder& Create(const std::string& title);

    // A button with the translation of "close" that closes the window.
    void AddClose();
    // Frame (w, content height + 48), shown, backdrop fading in from clear to 0.33 over 10 seconds.
    void Finish(int w = 300);
    // After Finish: a text label whose wrapped text needs more lines than its height gives grows to
    // them, and the frame with it, so no line is cut (a long file path in the error window).
    void FitLabels();
    // Removes the window with all it holds; harmless when already closed.
    void Close();

    qe::SceneObject* Frame() const;
    // The title text written at Create.
    std::string Title() const;
};

}  // namespace UI
