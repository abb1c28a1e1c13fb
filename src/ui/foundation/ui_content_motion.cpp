/*
 * Plays an entrance or exit on one rect and then puts the rect back at rest. Play records the
 * resting pose, Animate sets the starting pose and builds the tweens, and Restore ends the
 * displacement on completion, kill or cancel. The displaced flag links them: Play sets it before
 * anything moves and the first Restore clears it.
 */
#include "ui/foundation/ui_content_motion.h"

#include "ui/foundation/ui_motion.h"

namespace Wexmoral::UI {
namespace {

constexpr float FadeShare = 0.75f;
constexpr float Overshoot = 1.3f;

} // namespace

Tween UiContentMotion::Play(Request request) {
    // Must come before the scale and alpha are read below, or the half-way values of an
    // interrupted motion would become the new rest.
    Cancel();
    if (!IsActiveAndEnabled()) return {};

    group = request.group;
    restingPosition = request.shownPosition;
    restingScale = Object().LocalScale();
    restingAlpha = group ? group->alpha : 1;
    displaced = true;

    // The owner may outlive this component, and the completion handler may start the next motion.
    const Ref<UiContentMotion> self = this;
    sequence = Animate(request).Unscaled().OwnedBy(request.owner ? request.owner : &Layout());
    sequence.OnKill([self] {
        if (self && !self->sequence.IsActive()) self->Restore();
    });
    return sequence.OnComplete([self, onComplete = std::move(request.onComplete)] {
        // Rest comes before the caller's handler, so a motion started from there records the true
        // scale and alpha.
        if (self) self->Restore();
        if (self && onComplete) onComplete();
    });
}

Tween UiContentMotion::Animate(const Request& request) {
    const bool exits = request.dismiss;
    const Vec2 hiddenPosition = restingPosition + request.offset;
    const Vec2 hiddenScale = request.drawRule ? Vec2{0, restingScale.y} : restingScale * request.hiddenScale;
    const float duration = std::max(request.duration, UiMotion::MinContentDuration);

    Layout().SetAnchoredPosition(exits ? restingPosition : hiddenPosition);
    Object().SetLocalScale(exits ? restingScale : hiddenScale);
    if (group && !exits) group->alpha = 0;

    const Tween motion = Tween::Sequence();
    // The delay lies inside the sequence while the starting pose is already set, so a delayed
    // entrance waits in its hidden pose.
    motion.Insert(request.delay, TweenScale(Object(), exits ? hiddenScale : restingScale, duration)
                                     .Eased(exits ? Ease::InQuad : Ease::OutBack, Overshoot));
    if (group) {
        motion.Join(TweenAlpha(*group, exits ? 0 : restingAlpha, FadeShare * duration)
                        .Eased(exits ? Ease::InQuad : Ease::OutQuad));
    }
    if (!request.drawRule) {
        motion.Join(TweenAnchoredPosition(Layout(), exits ? hiddenPosition : restingPosition, duration)
                        .Eased(exits ? Ease::InCubic : Ease::OutCubic));
    }
    return motion;
}

void UiContentMotion::Cancel() {
    sequence.Kill();
    // A sequence whose owner is gone has ended without its handlers.
    Restore();
}

void UiContentMotion::Restore() {
    // Only the first call after a Play acts, so a late Cancel does not overwrite a pose set since
    // then.
    if (!std::exchange(displaced, false)) return;
    Layout().SetAnchoredPosition(restingPosition);
    Object().SetLocalScale(restingScale);
    if (group) group->alpha = restingAlpha;
}

} // namespace Wexmoral::UI
