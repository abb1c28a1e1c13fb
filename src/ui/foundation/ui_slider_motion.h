#pragma once

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace Wexmoral::UI {

/// On a slider's object: the handle grows and lights up while it is in use, and the value's label pulses.
class UiSliderMotion final : public Component, public UiListener {
public:
    /// Takes the slider's present look as that at rest, so set its parts first. Either may be missing.
    void Configure(Slider* target, Label* label);
    void SetRestingPalette(Color restingHandle, Color restingFill);

    void OnPointerEnter(const PointerEvent&) override { SetFlag(pointerInside, true); }
    void OnPointerExit(const PointerEvent&) override { SetFlag(pointerInside, false); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { SetFlag(pressed, false); }
    void OnSelect() override { SetFlag(selected, true); }
    void OnDeselect() override;

private:
    void OnLateUpdate() override;
    void OnDisable() override { ResetVisuals(); }

    bool IsUsable() const { return IsActiveAndEnabled() && slider && slider->IsInteractable(); }
    void SetFlag(bool& flag, bool value);
    void ResetVisuals();
    void TweenToCurrentState();
    void HandleValueChanged();
    void PulseValue();

    Ref<Slider> slider;
    Ref<SceneObject> handle;
    Ref<Image> handleImage;
    Ref<Image> fill;
    Ref<Label> valueLabel;
    Connection valueChanged;

    Vec2 handleScale = Vec2::One;
    Color handleColor;
    Color fillColor;
    bool pointerInside = false;
    bool selected = false;
    bool pressed = false;
    bool lastInteractable = false;
    double lastValueFeedback = -1; ///< unscaled time
};

} // namespace Wexmoral::UI
