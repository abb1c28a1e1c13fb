#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "ui/foundation/ui_selection_frame.h"
#include "ui/foundation/wexmoral_ui_palette.h"

namespace Wexmoral::UI {

/// A button's whole look and feel: colours, scale, shadow, selection frame, entrance, sound and haptics.
/// `UiMotion::EnhanceButton` adds and finds it.
///
/// The object's name picks the sound: one with Back, Close, Cancel, Resume, Return or MainMenu in it sounds like
/// going back.
class UiButtonMotion final : public UiElement, public UiListener {
public:
    /// Takes the button's present colour, scale and position as those at rest. Only the first call counts.
    void Configure();

    void SetBaseColors(Color backgroundColor, Color contentColor);
    void SetDisabledColors(Color backgroundColor, Color contentColor);

    /// The button stands for the current choice, and its frame stays lit.
    bool IsPersistentlySelected() const { return persistentSelection; }
    void SetPersistentSelection(bool isSelected, Color frameColor = Palette::Accent);

    /// The way to move a button for good: when it is hidden it goes back to its resting position.
    void SetRestingPosition(Vec2 position);
    void PlayIntro(float delay, Vec2 offset, float duration, bool allowInput = false);

    bool SubmitAudioEnabled() const { return submitAudioEnabled; }
    void SetSubmitAudioEnabled(bool value) { submitAudioEnabled = value; }

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnSubmit() override;

private:
    struct Colors {
        Color background;
        Color content;
    };

    struct Look {
        Colors colors;
        Vec2 scale;
        Vec2 shadowOffset;
    };

    void OnCreate() override { Configure(); }
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    bool IsEngaged() const { return pointerInside || selected || pressed; }
    bool IsInputAllowed() const { return button && button->IsInteractable() && canvasGroup->interactable; }
    bool CanAnimate() const { return IsActiveAndEnabled() && IsInputAllowed(); }
    Look CurrentLook() const;
    Color SelectionFrameColor() const;

    void AttachPrintedShadow();
    void RefreshContentTargets();
    void CaptureOutsidePalette();
    void Engage(bool& flag);
    void ShowLook();
    void SnapToCurrentState();
    void TweenToCurrentState();
    void SnapAndFadeInChoice();
    void JoinSelectionFrame(const Tween& sequence, float duration);
    Tween RestartSequence();

    void RequestSubmitSound() const;
    void PlaySubmitPulse();
    void InterruptIntro();
    void ComeToRest();

    Ref<Button> button; ///< set once it is configured
    Ref<CanvasGroup> canvasGroup;
    Ref<Image> background;
    Ref<UiShadow> printedShadow;
    Ref<UiSelectionFrame> selectionFrame;
    std::vector<Ref<Label>> labels;
    std::vector<Ref<Graphic>> content; ///< the labels and the tint targets

    Colors resting{Palette::Paper, Palette::Ink};
    Colors disabled{Palette::DisabledBackground, Palette::DisabledContent};
    Color selectionColor = Palette::Accent;
    Vec2 restingScale = Vec2::One;
    Vec2 restingPosition;

    bool persistentSelection = false;
    bool submitAudioEnabled = true;
    bool introPlaying = false;
    bool introAllowsInput = false;
    bool pointerInside = false;
    bool selected = false;
    bool pressed = false;
    bool lastInputAllowed = false;
    bool lastInteractable = false;
};

} // namespace Wexmoral::UI
