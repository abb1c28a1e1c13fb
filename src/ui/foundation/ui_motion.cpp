/*
 * Builds the tweens that bring content, panels and texts in and out. Content motions go through
 * PlayContent to the rect's UiContentMotion, which remembers the resting pose and restores it.
 * Panels and texts use Enter and Exit directly, which start from the present pose and take alpha 1
 * and scale 1 as rest. The owner tag is what lets a new motion find and end an earlier one, so
 * calls that should interrupt each other need the same owner.
 */
#include "ui/foundation/ui_motion.h"

#include "ui/foundation/ui_content_motion.h"

namespace Wexmoral::UI::UiMotion {
namespace {

constexpr float IntroScale = 0.96f;
constexpr float RefreshScale = 0.98f;
constexpr float DismissScale = 0.88f;
constexpr float TextEntryScale = 0.84f;
constexpr float TextExitScale = 0.97f;
// With the default 0.18 s a pulse rises for about 0.068 s and settles for the other 0.112 s.
constexpr float PulseRiseShare = 0.38f;
constexpr float PulseOvershoot = 1.2f;

struct Entrance {
    float fadeShare;
    float overshoot;
};
constexpr Entrance PanelEntrance{0.72f, 1.2f};
constexpr Entrance TextEntrance{0.64f, 1.35f};

Owner OwnerOr(Owner owner, const Referable& fallback) {
    return owner ? owner : &fallback;
}

void SetPose(CanvasGroup& group, UiRect& rect, float alpha, Vec2 position, float scale) {
    group.alpha = alpha;
    rect.SetAnchoredPosition(position);
    rect.Object().SetLocalScale(scale);
}

// Raycasts stay blocked so that clicks stop at the panel instead of reaching what lies behind it.
void SwallowInput(CanvasGroup& group) {
    group.interactable = false;
    group.blocksRaycasts = true;
}

// Sets no starting pose: the caller either places the rect first or lets it carry on from where it
// stands. The fade ends before the movement: a panel opening in 0.24 s is opaque after 0.72 *
// 0.24, about 0.17 s.
Tween Enter(CanvasGroup& group, UiRect& rect, Vec2 position, float duration, Entrance entrance) {
    duration = std::max(duration, MinDuration);
    return Tween::Sequence()
        .Join(TweenAlpha(group, 1, entrance.fadeShare * duration))
        .Join(TweenAnchoredPosition(rect, position, duration).Eased(Ease::OutCubic))
        .Join(TweenScale(rect.Object(), 1, duration).Eased(Ease::OutBack, entrance.overshoot))
        .Unscaled();
}

Tween Exit(CanvasGroup& group, UiRect& rect, Vec2 position, float scale, float duration) {
    duration = std::max(duration, MinDuration);
    return Tween::Sequence()
        .Join(TweenAlpha(group, 0, duration).Eased(Ease::InQuad))
        .Join(TweenAnchoredPosition(rect, position, duration).Eased(Ease::InCubic))
        .Join(TweenScale(rect.Object(), scale, duration).Eased(Ease::InQuad))
        .Unscaled();
}

Tween PlayContent(UiRect& rect, UiContentMotion::Request request) {
    if (!rect.Object().ActiveInHierarchy()) return {};
    return rect.Object().GetOrAdd<UiContentMotion>().Play(std::move(request));
}

// Cancels before reading, since a position taken in mid-motion would become the new rest. A rect
// resting at y 0 and caught at -7 would otherwise settle at -7, and drift further with each
// restart.
Vec2 RestingPositionOf(UiRect& rect) {
    CancelContentMotion(rect);
    return rect.AnchoredPosition();
}

} // namespace

Tween FadeCanvas(CanvasGroup& group, float targetAlpha, float duration, Owner owner, Ease ease) {
    return TweenAlpha(group, targetAlpha, std::max(duration, MinDuration))
        .Eased(ease)
        .Unscaled()
        .OwnedBy(OwnerOr(owner, group));
}

Tween MoveAnchored(UiRect& rect, Vec2 target, float duration, Owner owner, Ease ease) {
    owner = OwnerOr(owner, rect);
    // Comes before the new tween is made, because that one carries the same tag. A content motion
    // with this owner ends here too, and its kill handler puts the rect back at rest.
    Kill(owner);
    return TweenAnchoredPosition(rect, target, std::max(duration, MinDuration)).Eased(ease).Unscaled().OwnedBy(owner);
}

Tween Pulse(UiRect& rect, float amount, float duration, Owner owner) {
    const Ref<SceneObject> object = rect.Object();
    if (!object->ActiveInHierarchy()) return {};
    owner = OwnerOr(owner, rect);
    CancelContentMotion(rect);
    // Completes rather than just kills, so that an earlier pulse is back at its resting scale
    // before the scale is read below. Read in mid-swell, a scale of 1.04 would count as rest and
    // the next pulse would peak at 1.0816.
    Kill(owner, true);

    const Vec2 resting = object->LocalScale();
    duration = std::max(duration, MinContentDuration);
    return Tween::Sequence()
        .Append(TweenScale(*object, resting * (1 + amount), PulseRiseShare * duration))
        .Append(TweenScale(*object, resting, (1 - PulseRiseShare) * duration).Eased(Ease::OutBack, PulseOvershoot))
        .Unscaled()
        .OwnedBy(owner)
        .LinkedTo(object)
        .OnKill([object, resting] {
            // A pulse killed on the way would otherwise leave the object swollen. The reference is
            // checked because the object may be gone by then.
            if (object) object->SetLocalScale(resting);
        });
}

void CancelContentMotion(UiRect& rect) {
    if (auto* motion = rect.Object().Get<UiContentMotion>()) motion->Cancel();
}

Tween PlayContentIntro(UiRect& target, Vec2 offset, float duration, float delay, Owner owner) {
    return PlayContent(target, {.group = &EnsureCanvasGroup(target.Object()),
                                .shownPosition = RestingPositionOf(target),
                                .offset = offset,
                                .duration = duration,
                                .delay = delay,
                                .hiddenScale = IntroScale,
                                .owner = owner});
}

Tween Reveal(UiRect& rect, float delay, Vec2 offset, float duration) {
    return PlayContentIntro(rect, offset, duration, delay);
}

// The caller names the shown position, so none is read from the rect, and the rect ends there even
// if it stood elsewhere before.
Tween RefreshContent(UiRect& rect, CanvasGroup* group, Vec2 shownPosition, Vec2 offset, float duration, Owner owner) {
    return PlayContent(rect, {.group = group,
                              .shownPosition = shownPosition,
                              .offset = offset,
                              .duration = duration,
                              .hiddenScale = RefreshScale,
                              .owner = owner});
}

Tween RevealGraphic(Graphic& graphic, Vec2 shownPosition, Vec2 offset, float duration, float hiddenScale, Owner owner) {
    return PlayContent(graphic.Layout(), {.group = &EnsureCanvasGroup(graphic.Object()),
                                          .shownPosition = shownPosition,
                                          .offset = offset,
                                          .duration = duration,
                                          .hiddenScale = hiddenScale,
                                          .owner = owner});
}

// `onComplete` belongs to a finished exit: it does not run when the graphic is inactive, as no
// motion starts then.
Tween DismissGraphic(Graphic& graphic, Vec2 shownPosition, Vec2 offset, float duration, Owner owner,
                     Tween::Callback onComplete) {
    return PlayContent(graphic.Layout(), {.group = &EnsureCanvasGroup(graphic.Object()),
                                          .shownPosition = shownPosition,
                                          .offset = offset,
                                          .duration = duration,
                                          .hiddenScale = DismissScale,
                                          .dismiss = true,
                                          .owner = owner,
                                          .onComplete = std::move(onComplete)});
}

// With no group and no offset, only the width changes: the horizontal scale grows from 0 to its
// resting value.
Tween DrawRule(UiRect& rect, float delay, float duration) {
    return PlayContent(
        rect, {.shownPosition = RestingPositionOf(rect), .duration = duration, .delay = delay, .drawRule = true});
}

Tween ShowPanel(SceneObject& panel, CanvasGroup& group, UiRect& rect, Vec2 shownPosition, Vec2 hiddenOffset,
                Owner owner, Tween::Callback onComplete, float duration, float hiddenScale) {
    // Read before activation. A panel that is still closing counts as active, so it keeps its pose
    // and opens from there, for example from alpha 0.5, instead of jumping to the hidden pose.
    const bool wasActive = panel.ActiveSelf();
    owner = OwnerOr(owner, panel);
    // Does not complete the tweens, as completing a running close would reset the panel and
    // deactivate it.
    Kill(owner);
    panel.SetActive(true);
    if (!wasActive) SetPose(group, rect, 0, shownPosition + hiddenOffset, hiddenScale);
    SwallowInput(group);

    return Enter(group, rect, shownPosition, duration, PanelEntrance)
        .OwnedBy(owner)
        .OnComplete([group = Ref(group), onComplete = std::move(onComplete)] {
            if (!group) return;
            group->SetInput(true);
            if (onComplete) onComplete();
        });
}

Tween HidePanel(SceneObject& panel, CanvasGroup& group, UiRect& rect, Vec2 shownPosition, Vec2 hiddenOffset,
                Owner owner, Tween::Callback onComplete, float duration, float hiddenScale) {
    if (!panel.ActiveSelf()) {
        if (onComplete) onComplete();
        return {};
    }
    owner = OwnerOr(owner, panel);
    Kill(owner);
    SwallowInput(group);

    return Exit(group, rect, shownPosition + hiddenOffset, hiddenScale, duration)
        .OwnedBy(owner)
        .OnComplete([=, panel = Ref(panel), group = Ref(group), rect = Ref(rect)] {
            if (!panel || !group || !rect) return;
            // The panel is left visible and at full scale for whoever activates it next without
            // ShowPanel.
            SetPose(*group, *rect, 1, shownPosition, 1);
            group->SetInput(true);
            panel->SetActive(false);
            // Runs last, so that a handler may show the panel again: ShowPanel then finds it
            // inactive and starts from the hidden pose, and nothing here switches it off
            // afterwards.
            if (onComplete) onComplete();
        });
}

Tween ShowText(Label& text, Vec2 offset, float duration) {
    // Completing puts an interrupted motion at its end, so the position read below is the resting
    // one. A completed HideText also deactivates the text, which is why activation has to follow.
    Kill(&text, true);
    text.Object().SetActive(true);
    CanvasGroup& group = EnsureCanvasGroup(text.Object());
    const Vec2 shown = text.Layout().AnchoredPosition();
    group.SetInput(false);
    SetPose(group, text.Layout(), 0, shown + offset, TextEntryScale);
    return Enter(group, text.Layout(), shown, duration, TextEntrance).OwnedBy(&text);
}

Tween HideText(Label& text, float duration, Vec2 offset) {
    if (!text.Object().ActiveSelf()) return {};
    Kill(&text, true);
    CanvasGroup& group = EnsureCanvasGroup(text.Object());
    const Vec2 shown = text.Layout().AnchoredPosition();
    return Exit(group, text.Layout(), shown + offset, TextExitScale, duration)
        .OwnedBy(&text)
        .OnComplete([&text, &group, shown] {
            // Undoes the exit's offset and scale, because the next ShowText takes the position it
            // finds as the shown one.
            SetPose(group, text.Layout(), 1, shown, 1);
            text.Object().SetActive(false);
        });
}

// The entrance is run by the button's own motion component, which EnhanceButton adds if needed, so
// the button needs no preparation.
void PlayButtonIntro(Button& button, float delay, Vec2 offset, float duration, bool allowInput) {
    EnhanceButton(button).PlayIntro(delay, offset, duration, allowInput);
}

} // namespace Wexmoral::UI::UiMotion
