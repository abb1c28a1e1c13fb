#pragma once

#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

/// Phone layouts are drawn for a screen 390 wide. Take `Unit` once for each layout pass and hand it to the rest.
namespace Wexmoral::UI::PortraitMenuLayout {

constexpr float ReferenceWidth = 390;

constexpr float Unit(Vec2 safeAreaSize) {
    return std::max(safeAreaSize.x, 1.0f) / ReferenceWidth;
}

/// Ends the rect's motions, then anchors and pivots it on `anchor`, at scale 1.
void Place(UiRect& rect, Vec2 anchor, Vec2 position, Vec2 size, float unit);
/// Also makes this the button's resting position, and fits its label on one padded line.
void Button(Wexmoral::Button& button, Vec2 anchor, Vec2 position, Vec2 size, float unit);
inline void Stretch(UiRect& rect) {
    rect.Stretch();
}
/// The multilingual font without shadows, shrinking to four fifths of `size` where it must.
void Font(Label& text, float size, float unit, bool bold = false);

} // namespace Wexmoral::UI::PortraitMenuLayout
