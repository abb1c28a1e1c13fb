/*
 * Animates a slider's handle and fill between a resting look and a lit one, and pulses the value's
 * label. Pointer and selection events set flags, and each change rebuilds one tween from all the
 * flags together, so overlapping states cannot leave the look half changed. `Configure` must come
 * first, because it records the resting look that every later tween and reset goes back to.
 */
#include "ui/foundation/ui_slider_motion.h"

#include "engine/scene/time.h"
#include "ui/foundation/ui_motion.h"

namespace Wexmoral::UI {
namespace {

constexpr float PressedScale = 1.24f;
constexpr float HoverScale = 1.12f;
constexpr float PressDuration = 0.08f;
constexpr float SettleDuration = 0.14f;
constexpr float Overshoot = 1.1f;
constexpr float ColorDuration = 0.12f;

constexpr float PulseAmount = 0.045f;
constexpr float PulseDuration = 0.16f;
constexpr float MinPulseInterval = 0.12f;

Image* ImageOn(const UiRect* part) {
    return part ? part->Object().Get<Image>() : nullptr;
}

} // namespace

void UiSliderMotion::Configure(Slider* target, Label* label) {
    valueChanged.Disconnect();
    // Puts the old parts back to rest before the new look is read. Without this, configuring again
    // during a hover would record a handle scaled by 1.12 as the resting one, and the next hover
    // would take it to 1.12 * 1.12 = 1.25.
    ResetVisuals();
    slider = target;
    valueLabel = label;
    if (!slider) return;

    handle = slider->Handle() ? &slider->Handle()->Object() : nullptr;
    handleImage = ImageOn(slider->Handle());
    fill = ImageOn(slider->Fill());
    handleScale = handle ? handle->LocalScale() : Vec2::One;
    handleColor = handleImage ? handleImage->color : Palette::Accent;
    fillColor = fill ? fill->color : Palette::Paper;
    lastInteractable = slider->IsInteractable();
    valueChanged = slider->valueChanged.Connect([this](float) { HandleValueChanged(); });
}

void UiSliderMotion::SetRestingPalette(Color restingHandle, Color restingFill) {
    handleColor = restingHandle;
    fillColor = restingFill;
    ResetVisuals();
}

void UiSliderMotion::ResetVisuals() {
    // The tween must go first, or its next step would overwrite the resting values set below.
    UiMotion::Kill(this);
    pressed = pointerInside = selected = false;
    if (handle) handle->SetLocalScale(handleScale);
    if (handleImage) handleImage->color = handleColor;
    if (fill) fill->color = fillColor;
    // The label's pulse runs on its rect and is not owned by this component, so it has to be ended
    // separately.
    if (valueLabel) UiMotion::Kill(&valueLabel->Layout(), true);
}

void UiSliderMotion::SetFlag(bool& flag, bool value) {
    flag = value;
    TweenToCurrentState();
}

void UiSliderMotion::TweenToCurrentState() {
    if (!slider || !Object().ActiveInHierarchy()) return;
    UiMotion::Kill(this);
    const bool lit = IsUsable() && (pressed || pointerInside || selected);
    const Tween sequence = Tween::Sequence().Unscaled().OwnedBy(this);
    if (handle) {
        // Pressed wins over hovered and selected: 1.24 times the resting scale against 1.12. A
        // slider that cannot be used goes back to rest whatever its flags say.
        const Vec2 scale = lit ? handleScale * (pressed ? PressedScale : HoverScale) : handleScale;
        const float duration = pressed ? PressDuration : SettleDuration;
        sequence.Join(TweenScale(*handle, scale, duration).Eased(Ease::OutBack, Overshoot));
    }
    if (handleImage) sequence.Join(TweenColor(*handleImage, lit ? Palette::Paper : handleColor, ColorDuration));
    if (fill) sequence.Join(TweenColor(*fill, lit ? Palette::Accent : fillColor, ColorDuration));
}

void UiSliderMotion::OnPointerDown(const PointerEvent& event) {
    if (!event.IsPrimary() || !IsUsable()) return;
    SetFlag(pressed, true);
    PulseValue();
}

void UiSliderMotion::OnDeselect() {
    // Both flags change before the one tween is built. Two calls of `SetFlag` would start a tween
    // and kill it at once.
    selected = pressed = false;
    TweenToCurrentState();
}

void UiSliderMotion::HandleValueChanged() {
    // A drag does not pulse at each step, since the press has already done so. Changes that come
    // without a press, one after another, pulse at most once in 0.12.
    if (!pressed && IsUsable() && Time::UnscaledSince(lastValueFeedback) >= MinPulseInterval) PulseValue();
}

void UiSliderMotion::PulseValue() {
    lastValueFeedback = Time::UnscaledNow();
    if (valueLabel) UiMotion::Pulse(valueLabel->Layout(), PulseAmount, PulseDuration);
}

// Compares the slider's usable state on each update, since no event here reports that change.
void UiSliderMotion::OnLateUpdate() {
    if (!slider || slider->IsInteractable() == lastInteractable) return;
    lastInteractable = !lastInteractable;
    // A press does not outlast the slider being switched off, but hover and selection are kept, so
    // the handle lights up again if the pointer is still there when it is switched on.
    if (!lastInteractable) pressed = false;
    TweenToCurrentState();
}

} // namespace Wexmoral::UI
