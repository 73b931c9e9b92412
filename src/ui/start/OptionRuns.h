#pragma once
// Hooks of the system options the title scene needs at start: the two volumes and the interface scale.
#include "library/IRun.h"

namespace UI {

class OptionAudioMusic : public Libraries::IRun {
public:
    void Run() override;
    std::string ID() const override { return "audioMusic"; }
};

class OptionAudioSound : public Libraries::IRun {
public:
    void Run() override;
    std::string ID() const override { return "audioSound"; }
};

// "uiScale" in tenths: 10 is the canvas at its own size.
class OptionUiScale : public Libraries::IRun {
public:
    void Run() override;
    std::string ID() const override { return "uiScale"; }
};

}  // namespace UI
