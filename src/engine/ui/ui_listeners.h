#pragma once

#include "engine/input/keys.h"
#include "engine/math/vec2.h"

namespace Wexmoral {

struct PointerEvent {
    bool IsPrimary() const { return button == MouseButton::Left; }

    int pointerId; ///< negative for the mouse's buttons, a touch's id otherwise
    MouseButton button;
    Vec2 position; ///< screen pixels
    Vec2 pressPosition;
};

/// For components. A press goes to the nearest object with a listener, from the graphic that was hit upwards; enter
/// and exit go to all of them. Of one object's listeners its Selectable hears last, so that the others see the state
/// from before its action.
class UiListener {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}

    // These go to the selected object.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnSubmit() {}
    virtual void OnCancel() {}
    /// `direction` is one of the four axes.
    virtual void OnMove(Vec2 /*direction*/) {}

protected:
    ~UiListener() = default;
};

/// The nearest one above a press takes it over once it moves. A press on another object then ends without a click.
class UiDragListener {
public:
    /// At the press, before it is known whether a drag will follow.
    virtual void OnGrab(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~UiDragListener() = default;
};

class UiScrollListener {
public:
    virtual void OnScroll(Vec2 notches) = 0;

protected:
    ~UiScrollListener() = default;
};

} // namespace Wexmoral
