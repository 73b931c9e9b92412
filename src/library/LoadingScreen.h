#pragma once
// The loading screen of a scene: a main line (what is being done) and a second line (progress), both
// pulsing while it shows. Each posted line holds its caller back until the next frame has been drawn,
// so long step sequences report progress through it. It lives here, beside LSys::LoadScreen(), so that
// every layer posts its lines; the ui builds the widgets it shows them in.
#include <string>

#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/Task.h"

namespace qe::ui {
class Text;
}

namespace UI {

class ILoadScreen {
  public:
    virtual ~ILoadScreen() = default;
    virtual qe::Task ShowMessage(std::string text) = 0;
    virtual qe::Task ShowSubMessage(std::string text) = 0;
    virtual void FinishLoading() = 0;
};

class LoadingScreen : public qe::Component, public ILoadScreen {
  public:
    qe::Handle<qe::ui::Text> mainText;
    qe::Handle<qe::ui::Text> subText;
    int _loadScene = 0;  // 0 not used yet, 1 showing, 2 finished

    // Used where no scene holds a loading screen (tests, reading outside a scene): lines are kept only.
    static LoadingScreen& Shared();
    // Whether a loading screen of a scene is showing right now.
    static bool AnyShowing();

    // Shows the screen with text as the main line and an empty second line, then waits one drawn frame.
    qe::Task ShowMessage(std::string text) override;
    // Sets the second line, then waits one drawn frame; neither shows the screen nor changes the state.
    qe::Task ShowSubMessage(std::string text) override;
    // Hides the screen at once.
    void FinishLoading() override;

    const std::string& MainLine() const { return mainLine_; }
    const std::string& SubLine() const { return subLine_; }
    bool Visible() const;
    bool Finished() const { return _loadScene == 2; }
    int Posts() const { return posts_; }

    // The pulse of both lines: alpha 1 - |(t mod 2) - 1|.
    static float PulseAlpha(double t);

    void Awake() override { attached_ = true; }
    void Update() override;
    void OnDestroy() override;

  private:
    void SetShowing(bool on);
    qe::Task WaitDrawn();
    std::string mainLine_;
    std::string subLine_;
    bool visible_ = false;
    bool attached_ = false;
    int posts_ = 0;
};

}  // namespace UI
