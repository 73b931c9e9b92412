#pragma once
// Asks the app to draw the next frame: for what changes on screen without the scene tree changing
// (a new text, a new picture, an animation's next frame). See App for when frames are drawn.
namespace qe {
void RequestRedraw();
}
