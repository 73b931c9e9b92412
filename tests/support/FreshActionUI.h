#pragma once
// A fresh set of headless action windows, installed for its own lifetime with no active action, so a
// test reads only the windows it opened itself.
#include "engine/Seam.h"
#include "rules/actions/ActionUI.h"

namespace qmtest {

class FreshActionUI {
  public:
    FreshActionUI() : installed_(Actions::ActionWindows::Seam(), &ui) { Actions::ActionUI::DropActive(); }
    Actions::HeadlessActionUI ui;

  private:
    qe::ScopedSeam<Actions::IActionUI> installed_;
};

}  // namespace qmtest
