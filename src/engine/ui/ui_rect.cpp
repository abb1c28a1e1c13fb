/*
 * Computes a rect from its parent's rect and its own anchors, pivot, size delta and anchored
 * position. The setters store their values and end in Resolve, which also places the scene object
 * and passes a change on to the children. They return the rect, so calls can be chained.
 */
#include "engine/ui/ui_rect.h"

namespace Wexmoral {

UiRect& UiRect::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    return Resolve();
}

UiRect& UiRect::SetPivot(Vec2 value) {
    pivot = value;
    return Resolve();
}

UiRect& UiRect::SetAnchoredPosition(Vec2 value) {
    anchoredPosition = value;
    return Resolve();
}

UiRect& UiRect::SetSizeDelta(Vec2 value) {
    sizeDelta = value;
    return Resolve();
}

UiRect& UiRect::SetOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    return SetAnchoredPosition(min + sizeDelta * pivot);
}

UiRect& UiRect::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    return SetSizeDelta(size);
}

UiRect& UiRect::Stretch(Insets insets) {
    anchorMin = Vec2::Zero;
    anchorMax = Vec2::One;
    // With left 10 and right 20 in a parent 100 wide, the size delta is -30: the rect is 70 wide
    // and runs from 10 to 80.
    return SetOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
}

bool UiRect::ContainsScreenPoint(Vec2 point) const {
    // A scale of zero has no inverse to take the point through.
    return Object().LocalToWorld().Determinant() != 0 && localRect.Contains(Object().InverseTransformPoint(point));
}

UiRect& UiRect::Resolve() {
    const Rect previous = localRect;
    if (screenSize) {
        localRect = Rect::FromCenter({}, *screenSize);
    } else {
        const UiRect* parent = Object().Parent() ? Object().Parent()->Get<UiRect>() : nullptr;
        const Rect frame = parent ? parent->localRect : Rect{};
        const Rect anchors = Rect::FromCorners(frame.At(anchorMin), frame.At(anchorMax));
        const Vec2 size = anchors.Size() + sizeDelta;
        // Puts the pivot at the object's origin: a width of 70 with pivot 0.5 runs from -35 to 35.
        localRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        Object().SetLocalPosition(anchors.At(pivot) + anchoredPosition);
    }
    // A mere move ends here: the children's positions are relative to this object, so they come
    // along.
    if (localRect == previous) return *this;

    for (SceneObject* child : std::vector(Object().Children())) {
        if (UiRect* rect = child->Get<UiRect>()) rect->Resolve();
    }
    // Follows the children, so handlers find them resolved. A new pivot alone changes localRect
    // but not its size, and raises nothing.
    if (localRect.Size() != previous.Size()) resized.Emit();
    return *this;
}

} // namespace Wexmoral
