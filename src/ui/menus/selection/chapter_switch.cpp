/*
 * Plays a chapter change as one tween: the old content slides out while fading, a handler supplies
 * the new content, and that slides in. The plan carries the direction and records whether the swap
 * has happened, so both the tween and the overdue check in Update can finish through Complete
 * without replacing the content twice.
 */
#include "ui/menus/selection/chapter_switch.h"

#include "engine/scene/time.h"
#include "ui/foundation/ui_motion.h"

namespace Wexmoral::UI {
namespace {

constexpr float ExitDistance = 12, EnterDistance = 16;
constexpr float FallbackDelay = UiMotion::ChapterContentExitDuration + UiMotion::ChapterContentEnterDuration + 1;

} // namespace

void ChapterSwitch::Play(UiRect& chapterContent, const Plan& newPlan) {
    Cancel();
    content = chapterContent;
    plan = newPlan;
    if (plan->contentApplied) ShowIncoming(0);
    sequence = UiMotion::CreateChapterContentTransition(
                   [this](float progress) { ShowOutgoing(progress); }, [this] { ReplaceContent(); },
                   [this](float progress) { ShowIncoming(progress); }, [this] { Complete(); }, plan->contentApplied)
                   .Unscaled()
                   .OwnedBy(this);
    fallbackAt = Time::UnscaledNow() + FallbackDelay;
}

void ChapterSwitch::ShowOutgoing(float progress) {
    // With direction 1 and progress 0.5, the old content stands at x = -6 with alpha 0.5.
    Pose(-progress * ExitDistance * plan->direction, 1 - progress);
}

void ChapterSwitch::ShowIncoming(float progress) {
    Pose((1 - progress) * EnterDistance * plan->direction, progress);
}

void ChapterSwitch::Pose(float x, float alpha) {
    if (!content) return;
    content->SetAnchoredPosition({x, 0});
    UiMotion::EnsureCanvasGroup(content->Object()).alpha = alpha;
}

void ChapterSwitch::ReplaceContent() {
    if (std::exchange(plan->contentApplied, true)) return;
    content = handlers.replaceContent(*plan);
    ShowIncoming(0);
}

void ChapterSwitch::Update() {
    if (plan && Time::UnscaledNow() >= fallbackAt) Complete();
}

void ChapterSwitch::Complete() {
    // Must come before Cancel, which drops the plan that the replacement reads.
    ReplaceContent();
    Cancel();
    handlers.finished();
}

void ChapterSwitch::Cancel() {
    sequence.Kill();
    if (plan) Pose(0, 1);
    plan.reset();
}

} // namespace Wexmoral::UI
