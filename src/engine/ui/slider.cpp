/*
 * Keeps a value in 0..1 and shows it through the anchors of the fill and the handle. Presses,
 * drags and horizontal moves go through SetValue, which signals a change; SetParts only brings new
 * parts into line with the value and signals nothing.
 */
#include "engine/ui/slider.h"

namespace Wexmoral {

void Slider::SetValue(float newValue) {
    const float previous = value;
    SetValueWithoutNotify(newValue);
    // Compared after the clamp, so dragging on past an end emits nothing.
    if (value != previous) valueChanged.Emit(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
    value = Clamp01(newValue);
    if (fill) fill->SetAnchors({0, 0}, {value, 1});
    if (handle) handle->SetAnchors({value, 0}, {value, 1});
}

void Slider::SetParts(UiRect* fillRect, UiRect* handleRect) {
    fill = fillRect;
    handle = handleRect;
    SetValueWithoutNotify(value);
}

float Slider::ValueAt(Vec2 screenPoint) const {
    const UiRect* part = handle ? handle : fill;
    const UiRect& track = part ? *part->Object().Parent()->GetInParents<UiRect>() : Layout();
    const Rect& rect = track.LocalRect();
    return rect.width > 0 ? (track.Object().InverseTransformPoint(screenPoint).x - rect.x) / rect.width : value;
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!event.IsPrimary()) return;
    // Value 0.5 caught at 0.53 gives -0.03, which OnDrag adds back to stay at 0.5. Off the handle,
    // the value jumps to the pointer.
    grabOffset = handle && handle->ContainsScreenPoint(event.position) ? value - ValueAt(event.position) : 0;
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (IsInteractable()) SetValue(ValueAt(event.position) + grabOffset);
}

void Slider::OnMove(Vec2 direction) {
    constexpr float Step = 0.1f;
    // Uses up the move even at the ends, so left and right lead to no neighbour while the slider
    // is interactable.
    if (direction.x != 0 && IsInteractable()) return SetValue(value + direction.x * Step);
    Selectable::OnMove(direction);
}

} // namespace Wexmoral
