#pragma once

#include "engine/ui/selectable.h"

namespace Wexmoral {

/// A value in 0..1, from left to right.
class Slider final : public Selectable, public UiDragListener {
public:
    Signal<float> valueChanged;

    float Value() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);

    /// The fill's anchors run up to the value and the handle's sit on it, each within its own parent. Either may be
    /// missing.
    void SetParts(UiRect* fillRect, UiRect* handleRect);
    UiRect* Fill() const { return fill; }
    UiRect* Handle() const { return handle; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnMove(Vec2 direction) override;

private:
    float ValueAt(Vec2 screenPoint) const;

    float value = 0;
    float grabOffset = 0; ///< so that a handle caught off its centre does not jump
    Ref<UiRect> fill;
    Ref<UiRect> handle;
};

} // namespace Wexmoral
