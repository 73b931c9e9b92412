/*
 * Keeps the UiSystem's covers in step with live ScreenCover components; removal can run twice,
 * from OnDestroy and the destructor.
 */
#include "engine/ui/Cover.h"

#include "engine/ui/UiSystem.h"

namespace qe::ui {

ScreenCover::ScreenCover() { UiSystem::Get().AddCover(this); }
ScreenCover::~ScreenCover() { UiSystem::Get().RemoveCover(this); }
void ScreenCover::OnDestroy() { UiSystem::Get().RemoveCover(this); }

}  // namespace qe::ui
