/*
 * Gives a button its look for resting, hover, press, selection and disabled, through scale,
 * colours, a printed shadow and a frame. Event handlers set flags, CurrentLook derives the look
 * from them, and it is then tweened or written at once by ShowLook. Configure must have found the
 * button before a look can be shown. The tweens are owned by this component, so a new sequence
 * replaces the running one. During an intro, scale and position belong to the intro, and
 * ComeToRest hands them back.
 */
#include "ui/foundation/ui_button_motion.h"

#include "core/session/gameplay_audio_requests.h"
#include "core/settings/mobile_haptics.h"
#include "engine/base/strings.h"
#include "engine/ui/ui_events.h"
#include "ui/foundation/ui_button_tint_target.h"
#include "ui/foundation/ui_motion.h"

namespace Wexmoral::UI {
namespace {

constexpr const char* FrameName = "SelectionFrame";

constexpr float HoverScale = 1.018f;
constexpr Vec2 PressedScale{1.015f, 0.965f};
constexpr Vec2 RestingShadow{3, -3}, HoverShadow{5, -5}, PressedShadow{1, -1};
constexpr float PressDuration = 0.065f;
constexpr float SettleDuration = 0.12f;
constexpr float SettleOvershoot = 1.05f;

constexpr float HoverFrameAlpha = 0.85f;
constexpr float InvisibleAlpha = 0.001f;
constexpr float FrameEntryScale = 1.025f;
constexpr float ChoiceFadeDuration = 0.16f;

constexpr Vec2 SubmitSquash{1.035f, 0.93f};
constexpr float SubmitRebound = 0.025f;

constexpr float IntroScale = 0.86f;
constexpr float IntroFadeShare = 0.62f;
constexpr float IntroOvershoot = 1.35f;

// Matches anywhere in the object's name and ignores case, so renaming a button can change the
// sound it asks for.
bool IsNamedForGoingBack(std::string_view name) {
    constexpr std::string_view Words[] = {"Back", "Close", "Cancel", "Resume", "Return", "MainMenu"};
    return std::ranges::any_of(Words, [&](std::string_view word) { return ContainsIgnoreCase(name, word); });
}

// Compares the largest gap of any channel: 0.500 and 0.501 count as the same colour, 0.500 and
// 0.505 do not.
bool LookAlike(Color x, Color y) {
    constexpr float Tolerance = 0.002f;
    const Color gap = x - y;
    return std::max({std::abs(gap.r), std::abs(gap.g), std::abs(gap.b), std::abs(gap.a)}) <= Tolerance;
}

} // namespace

void UiButtonMotion::Configure() {
    // Later calls stop here. Capturing again in the middle of an animation would take a passing
    // scale or colour for the resting one. Without a Button nothing is stored, and the next call
    // tries again.
    if (button) return;
    button = Object().Get<Button>();
    if (!button) return;

    canvasGroup = UiMotion::EnsureCanvasGroup(Object());
    background = UiMotion::SurfaceOf(*button);
    if (background) {
        resting = {background->color, Palette::ContentFor(background->color)};
        AttachPrintedShadow();
    }
    restingScale = Object().LocalScale();
    restingPosition = Layout().AnchoredPosition();
    lastInteractable = button->interactable;
    lastInputAllowed = IsInputAllowed();

    // A frame already present under this name is reused, so a button is not given a second one.
    if (const SceneObject* frame = Object().FindChild(FrameName)) selectionFrame = frame->Get<UiSelectionFrame>();
    if (!selectionFrame) selectionFrame = UiMotion::CreateSelectionFrame(Layout(), FrameName, selectionColor);
    ShowLook();
}

void UiButtonMotion::AttachPrintedShadow() {
    const std::vector<UiShadow*> effects = background->Object().GetAll<UiShadow>();
    // Takes the first effect that is a real shadow and not an outline, and adds one if there is
    // none.
    const auto existing = std::ranges::find(effects, false, &UiShadow::IsOutline);
    printedShadow = existing != effects.end() ? *existing : &background->Object().Add<UiShadow>();
    printedShadow->color = Palette::PrintedShadow;
    printedShadow->useGraphicAlpha = true;
}

void UiButtonMotion::SetBaseColors(Color backgroundColor, Color contentColor) {
    Configure();
    resting = {backgroundColor, contentColor};
    SnapToCurrentState();
}

void UiButtonMotion::SetDisabledColors(Color backgroundColor, Color contentColor) {
    Configure();
    disabled = {backgroundColor, contentColor};
    SnapToCurrentState();
}

void UiButtonMotion::SetPersistentSelection(bool isSelected, Color frameColor) {
    Configure();
    persistentSelection = isSelected;
    selectionColor = frameColor;
    TweenToCurrentState();
}

void UiButtonMotion::SetRestingPosition(Vec2 position) {
    Configure();
    // The kill precedes the new value: cutting off an intro runs ComeToRest, which puts the rect
    // on the old resting position.
    UiMotion::Kill(this);
    restingPosition = position;
    Layout().SetAnchoredPosition(position);
    // A change of look that was cut short must not stay half done.
    ShowLook();
}

// The order is the priority: disabled beats pressed, and pressed beats hover or selection. Scales
// multiply the captured one, so a button resting at 2 hovers at 2.036. Needs a configured button.
UiButtonMotion::Look UiButtonMotion::CurrentLook() const {
    if (!button->interactable) return {disabled, restingScale, RestingShadow};
    if (pressed) return {resting, restingScale * PressedScale, PressedShadow};
    if (IsEngaged()) return {resting, restingScale * HoverScale, HoverShadow};
    return {resting, restingScale, RestingShadow};
}

// A persistent choice shows its frame even when the button cannot animate; hover and selection do
// not. Hover alone gives a fainter frame than selection or a press. The hidden colour keeps its
// hue and only loses its alpha, so a fade does not shift the tint.
Color UiButtonMotion::SelectionFrameColor() const {
    const Color hidden = selectionColor.WithAlpha(0);
    if (!IsActiveAndEnabled() || !button->interactable) return hidden;
    if (persistentSelection) return selectionColor;
    if (!CanAnimate() || !IsEngaged()) return hidden;
    return selected || pressed ? selectionColor : selectionColor.Faded(HoverFrameAlpha);
}

void UiButtonMotion::RefreshContentTargets() {
    const std::vector<Label*> found = Object().GetAllInChildren<Label>(Search::IncludeInactive);
    // Only when they change, so that a screen can restyle a label afterwards.
    if (!std::ranges::equal(labels, found, {}, &Ref<Label>::Get)) {
        labels.assign(found.begin(), found.end());
        for (Label* label : found) {
            label->style.bold = true;
            label->style.characterSpacing = 0;
        }
    }
    // Unlike the label styling, this list is rebuilt on each call, with the labels first and then
    // the marked graphics.
    content.assign(labels.begin(), labels.end());
    for (const auto* target : Object().GetAllInChildren<UiButtonTintTarget>(Search::IncludeInactive)) {
        if (Graphic* graphic = target->TargetGraphic()) content.emplace_back(graphic);
    }
}

/// A screen may recolour the button's image directly. That colour then becomes the resting one.
void UiButtonMotion::CaptureOutsidePalette() {
    // A disabled button, or one enabled since the last check, may still wear the disabled colour,
    // and a running tween shows one in between. Taking either as the resting colour would make it
    // stick. Otherwise, if a screen paints the image red, red becomes the resting background and
    // the content colour is chosen anew to suit it.
    if (!background || !button->interactable || !lastInteractable || IsEngaged()) return;
    if (LookAlike(background->color, resting.background) || Tween::AnyOwnedBy(this)) return;
    resting = {background->color, Palette::ContentFor(background->color)};
    ShowLook();
}

void UiButtonMotion::ShowLook() {
    if (!button) return;
    RefreshContentTargets();
    const Look look = CurrentLook();
    if (background) background->color = look.colors.background;
    for (Graphic* graphic : content) graphic->color = look.colors.content;
    if (selectionFrame) {
        selectionFrame->color = SelectionFrameColor();
        selectionFrame->Object().SetLocalScale(1);
    }
    // Colours may change during an intro, but its scale tween must not be overwritten.
    if (introPlaying) return;
    Object().SetLocalScale(look.scale);
    if (printedShadow) printedShadow->offset = look.shadowOffset;
}

void UiButtonMotion::SnapToCurrentState() {
    // Killing an intro would end it early through ComeToRest, so it is left running and only the
    // colours follow.
    if (!introPlaying) UiMotion::Kill(this);
    ShowLook();
}

Tween UiButtonMotion::RestartSequence() {
    UiMotion::Kill(this);
    // Unscaled, so that buttons still move while the game's time is slowed or stopped.
    return Tween::Sequence().Unscaled().OwnedBy(this);
}

void UiButtonMotion::TweenToCurrentState() {
    if (introPlaying || !CanAnimate()) return SnapAndFadeInChoice();

    RefreshContentTargets();
    const Look look = CurrentLook();
    // A press answers in 0.065 seconds without overshoot; everything else settles in 0.12 and
    // swings slightly past its target.
    const float duration = pressed ? PressDuration : SettleDuration;
    const Ease ease = pressed ? Ease::OutCubic : Ease::OutBack;
    const Tween sequence = RestartSequence();
    sequence.Join(TweenScale(Object(), look.scale, duration).Eased(ease, SettleOvershoot));
    if (background) sequence.Join(TweenColor(*background, look.colors.background, duration));
    for (Graphic* graphic : content) sequence.Join(TweenColor(*graphic, look.colors.content, duration));
    if (printedShadow) sequence.Join(TweenOffset(*printedShadow, look.shadowOffset, duration));
    if (selectionFrame) JoinSelectionFrame(sequence, duration);
}

/// The mark of the current choice fades in even on a button that cannot move yet.
void UiButtonMotion::SnapAndFadeInChoice() {
    if (!selectionFrame) return SnapToCurrentState();
    const Color before = selectionFrame->color;
    SnapToCurrentState();
    // Fades only towards a more opaque frame; a choice that is withdrawn stays snapped.
    if (introPlaying || !persistentSelection || selectionFrame->color.a <= before.a) return;
    // Only the colour: the frame sits still around a button that is not ready yet.
    const Color target = selectionFrame->color;
    selectionFrame->color = before;
    RestartSequence().Join(TweenColor(*selectionFrame, target, ChoiceFadeDuration));
}

void UiButtonMotion::JoinSelectionFrame(const Tween& sequence, float duration) {
    const Color target = SelectionFrameColor();
    SceneObject& frame = selectionFrame->Object();
    // A frame that was invisible starts slightly too large and closes in on the button. One
    // already in view keeps its scale, so it does not jump.
    if (target.a > 0 && selectionFrame->color.a <= InvisibleAlpha) frame.SetLocalScale(FrameEntryScale);
    sequence.Join(TweenColor(*selectionFrame, target, duration))
        .Join(TweenScale(frame, 1, duration).Eased(Ease::OutCubic));
}

// `flag` is the caller's pointerInside, pressed or selected, and stays unset when the button
// cannot animate.
void UiButtonMotion::Engage(bool& flag) {
    InterruptIntro();
    if (!CanAnimate()) return;
    // Must run before the flag is set, because it ignores an engaged button and would miss a
    // recolour made by the screen.
    CaptureOutsidePalette();
    flag = true;
    TweenToCurrentState();
}

void UiButtonMotion::OnPointerEnter(const PointerEvent&) {
    Engage(pointerInside);
}

void UiButtonMotion::OnPointerExit(const PointerEvent&) {
    // Leaving also drops the press, so dragging back in gives the hover look and not the pressed
    // one.
    pointerInside = pressed = false;
    TweenToCurrentState();
}

void UiButtonMotion::OnPointerDown(const PointerEvent& event) {
    if (event.IsPrimary()) Engage(pressed);
}

void UiButtonMotion::OnPointerUp(const PointerEvent&) {
    pressed = false;
    TweenToCurrentState();
}

void UiButtonMotion::OnPointerClick(const PointerEvent& event) {
    // Clicks and submits share one path, and with it the same haptics, sound and pulse.
    if (event.IsPrimary()) OnSubmit();
}

void UiButtonMotion::OnSelect() {
    Engage(selected);
}

void UiButtonMotion::OnDeselect() {
    selected = pressed = false;
    TweenToCurrentState();
}

void UiButtonMotion::OnSubmit() {
    if (CanAnimate()) Core::MobileHaptics::Play(Core::MobileHapticCue::Menu);
    // Asked for even when the button cannot animate, so that a locked button can still answer with
    // its own sound.
    RequestSubmitSound();
    if (CanAnimate()) PlaySubmitPulse();
}

void UiButtonMotion::RequestSubmitSound() const {
    using namespace Core::GameplayAudioRequests;
    if (!submitAudioEnabled || !button) return;
    // The locked sound comes before the name check, so a locked button named for going back still
    // sounds locked.
    if (!button->IsInteractable()) return RequestUiLocked();
    if (IsNamedForGoingBack(Object().Name())) return RequestUiBack();
    RequestUiConfirm();
}

void UiButtonMotion::PlaySubmitPulse() {
    const Tween sequence = RestartSequence();
    // The pulse replaces the release's tween, so all but the scale arrives at once.
    const Vec2 scale = Object().LocalScale();
    ShowLook();
    Object().SetLocalScale(scale);

    // With a resting scale of 1 and the pointer inside, the scale goes to 1.035 by 0.93, then to
    // 1.043, and settles at 1.018, in 0.23 seconds altogether.
    const float settled = pointerInside || selected ? HoverScale : 1;
    sequence.Append(TweenScale(Object(), restingScale * SubmitSquash, 0.045f).Eased(Ease::OutCubic))
        .Append(TweenScale(Object(), restingScale * (settled + SubmitRebound), 0.075f))
        .Append(TweenScale(Object(), restingScale * settled, 0.11f).Eased(Ease::OutBack, 1.2f));
}

void UiButtonMotion::PlayIntro(float delay, Vec2 offset, float duration, bool allowInput) {
    Configure();
    if (!button || !Object().ActiveInHierarchy()) return;
    const Tween sequence = RestartSequence();

    // Read after the restart above: ending an earlier intro has put the rect back at rest, so
    // repeated intros do not add up their offsets.
    restingPosition = Layout().AnchoredPosition();
    Layout().SetAnchoredPosition(restingPosition + offset);
    Object().SetLocalScale(restingScale * IntroScale);
    canvasGroup->alpha = 0;
    canvasGroup->interactable = allowInput;
    // Even when input is refused the button still catches pointers, so a tap does not fall through
    // to what lies behind.
    canvasGroup->blocksRaycasts = true;
    // Set before ShowLook, which would otherwise replace the small starting scale with the resting
    // one.
    introPlaying = true;
    introAllowsInput = allowInput;
    ShowLook();

    duration = std::max(duration, UiMotion::MinDuration);
    // The fade takes 62 percent of the time: with a duration of 0.5 the button is opaque after
    // 0.31 seconds and then only moves. A kill goes through ComeToRest, so an intro cut short does
    // not leave the button faint, shrunken or out of place.
    sequence.Insert(delay, TweenAlpha(*canvasGroup, 1, IntroFadeShare * duration))
        .Join(TweenAnchoredPosition(Layout(), restingPosition, duration).Eased(Ease::OutCubic))
        .Join(TweenScale(Object(), restingScale, duration).Eased(Ease::OutBack, IntroOvershoot))
        .OnKill([this] { ComeToRest(); });
}

void UiButtonMotion::InterruptIntro() {
    // An intro that refuses input is not cut short by hover, press or selection.
    if (introPlaying && introAllowsInput && button->IsInteractable()) UiMotion::Kill(this);
}

void UiButtonMotion::ComeToRest() {
    // Cleared first, so that ShowLook below writes the scale and shadow again.
    introPlaying = false;
    canvasGroup->alpha = 1;
    canvasGroup->SetInput(true);
    Layout().SetAnchoredPosition(restingPosition);
    ShowLook();
}

void UiButtonMotion::OnEnable() {
    Configure();
    if (!button) return;
    lastInteractable = button->interactable;
    ShowLook();
}

void UiButtonMotion::OnLateUpdate() {
    if (!button) return;
    if (const bool allowed = IsInputAllowed(); allowed != lastInputAllowed) {
        lastInputAllowed = allowed;
        // The selection may have moved while input was blocked, so it is read from the event
        // system instead of trusting the old flag.
        selected = allowed && UiEvents::Selected() == &Object();
        if (!allowed) pointerInside = pressed = false;
        SnapToCurrentState();
    }
    if (button->interactable != lastInteractable) {
        lastInteractable = button->interactable;
        SnapToCurrentState();
    } else {
        // Skipped in the frame where `interactable` changes, as the snap has just written the
        // colours itself.
        CaptureOutsidePalette();
    }
}

void UiButtonMotion::OnDisable() {
    UiMotion::Kill(this);
    // The flags are cleared before ComeToRest, so the button comes back without an old hover or
    // press.
    pointerInside = selected = pressed = false;
    if (button) ComeToRest();
}

} // namespace Wexmoral::UI
