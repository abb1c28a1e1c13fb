/*
 * Places rects, buttons and texts given in design units, multiplying positions, sizes and fonts by
 * `unit`. With a safe area 780 wide the unit is 2, so a button 48 high becomes 96.
 */
#include "ui/foundation/portrait_menu_layout.h"

#include "ui/foundation/text_font_fallback_runtime.h"
#include "ui/foundation/ui_motion.h"

namespace Wexmoral::UI::PortraitMenuLayout {
namespace {

constexpr float LabelPaddingShare = 0.12f;
constexpr float MaxLabelPadding = 16;
constexpr float SmallestFontShare = 0.8f;

} // namespace

void Place(UiRect& rect, Vec2 anchor, Vec2 position, Vec2 size, float unit) {
    // Motions end before the new values are written, or a running tween would overwrite them.
    UiMotion::CancelContentMotion(rect);
    UiMotion::Kill(&rect, true);
    rect.Object().SetLocalScale(1);
    rect.Place(anchor, position * unit, size * unit);
}

void Button(Wexmoral::Button& button, Vec2 anchor, Vec2 position, Vec2 size, float unit) {
    Place(button.Layout(), anchor, position, size, unit);
    if (auto* motion = button.Object().Get<UiButtonMotion>()) motion->SetRestingPosition(position * unit);

    Label* label = button.Object().GetInChildren<Label>(Search::IncludeInactive);
    if (!label) return;
    // The cap applies in design units, before scaling: a button 100 wide gets 12 on each side, one
    // 190 wide gets 16 instead of 22.8.
    const float padding = std::min(LabelPaddingShare * size.x, MaxLabelPadding) * unit;
    label->Layout().Stretch({.left = padding, .right = padding});
    label->margin = {};
    label->style.wrap = false;
    label->raycastTarget = false;
}

void Font(Label& text, float size, float unit, bool bold) {
    // Without a multilingual font the text keeps the one it has.
    if (FontPtr font = TextFontFallbackRuntime::GetMultilingualFont()) text.style.font = std::move(font);
    for (UiShadow* shadow : text.Object().GetAll<UiShadow>()) shadow->SetEnabled(false);
    text.style.bold = bold;
    text.style.size = size * unit;
    // Size 20 at unit 1.5 may range from 24 to 30.
    text.style.FitBetween(SmallestFontShare * size * unit, size * unit);
    text.style.characterSpacing = 0;
    text.raycastTarget = false;
}

} // namespace Wexmoral::UI::PortraitMenuLayout
