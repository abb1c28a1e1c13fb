#pragma once

#include <string>

#include "engine/base/signal.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace Wexmoral {

/// A rectangle laid out inside its parent's. It owns its object's local position; scale and rotation stay the
/// object's, about the pivot. Under a canvas, world coordinates are screen pixels.
///
/// Anchors, pivot, position, size and offsets are views of one state, and always up to date, while inactive too.
/// The setters chain.
class UiRect final : public Component {
public:
    UiRect() : Component(EngineExecutionOrder) {}

    /// A new object with a 100 x 100 rect in the middle of its parent.
    static UiRect& Create(std::string name, SceneObject& parent) {
        return parent.CreateChild(std::move(name)).Add<UiRect>();
    }
    UiRect& CreateChild(std::string name) const { return Create(std::move(name), Object()); }

    template <class T, class... Args>
    T& Add(Args&&... arguments) const {
        return Object().Add<T>(std::forward<Args>(arguments)...);
    }

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    Vec2 Pivot() const { return pivot; }
    /// Of the pivot, from the same point of the area between the anchors.
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    /// How much larger it is than the area between the anchors: its size, when they meet.
    Vec2 SizeDelta() const { return sizeDelta; }
    /// Its lower-left corner from the lower-left anchor, and its upper-right from the upper-right one.
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + sizeDelta; }

    UiRect& SetAnchors(Vec2 min, Vec2 max);
    UiRect& SetAnchor(Vec2 point) { return SetAnchors(point, point); }
    UiRect& SetPivot(Vec2 value);
    UiRect& SetAnchoredPosition(Vec2 value);
    UiRect& SetSizeDelta(Vec2 value);
    UiRect& SetOffsets(Vec2 min, Vec2 max);

    /// Anchors and pivots it on one point.
    UiRect& Place(Vec2 anchor, Vec2 position, Vec2 size);
    UiRect& Place(Vec2 position, Vec2 size) { return Place(Vec2::Half, position, size); }
    /// Fills its parent.
    UiRect& Stretch(Insets insets = {});

    Vec2 Size() const { return localRect.Size(); }
    /// With the pivot at the origin.
    const Rect& LocalRect() const { return localRect; }
    Rect ScreenRect() const { return Object().LocalToWorld().Bounds(localRect); }
    bool ContainsScreenPoint(Vec2 point) const;

    Signal<> resized;

private:
    friend class Canvas;

    void OnAttach() override { Resolve(); }
    void OnParentChanged() override { Resolve(); }
    UiRect& Resolve();

    Vec2 anchorMin = Vec2::Half;
    Vec2 anchorMax = Vec2::Half;
    Vec2 pivot = Vec2::Half;
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Rect localRect;
    std::optional<Vec2> screenSize; ///< of a root canvas, whose rect is the screen's whatever is set here
};

/// A component that needs its object's rect, and adds one if there is none.
class UiElement : public Component {
public:
    UiRect& Layout() const { return Object().GetOrAdd<UiRect>(); }

protected:
    using Component::Component;

private:
    void OnAttach() override { Layout(); }
};

} // namespace Wexmoral
