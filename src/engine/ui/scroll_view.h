#pragma once

#include "engine/ui/ui_listeners.h"
#include "engine/ui/ui_rect.h"

namespace Wexmoral {

/// Moves `content` up and down inside the content's parent, which usually carries a RectMask, and never past its ends.
class ScrollView final : public UiElement, public UiDragListener, public UiScrollListener {
public:
    Ref<UiRect> content;
    float unitsPerNotch = 48;

    /// How far the content's top lies above the viewport's, 0..MaxOffset.
    float Offset() const;
    float MaxOffset() const;
    /// Also stops it from gliding.
    void SetOffset(float offset);

    void OnGrab(const PointerEvent&) override { velocity = 0; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(Vec2 notches) override { SetOffset(Offset() - notches.y * unitsPerNotch); }

private:
    void OnLateUpdate() override;
    void OnDisable() override;
    const UiRect& Viewport() const { return *content->Object().Parent()->GetInParents<UiRect>(); }
    float PointerHeight(const PointerEvent& event) const;
    void MoveTo(float offset);

    std::optional<int> dragPointer; ///< of several fingers, the latest leads
    float grabOffset = 0;
    float velocity = 0; ///< units a second
};

} // namespace Wexmoral
