/*
 * Fades or switches a full backdrop in and out, with SetImmediate as the one place that ends a
 * running fade and settles the final state.
 */
#include "campaign/director/transition_curtain.h"

#include "arena/maps/arena_themes.h"
#include "ui/foundation/widgets.h"

namespace Wexmoral::TwoD {

void TransitionCurtain::Build(SceneObject& canvas) {
    const Color color = ArenaBackdropTheme2D::NeutralBridge.CenterColor();
    group = UI::Widgets::CreateBackdrop(canvas, "CampaignTransitionCurtain", color).Object().Add<CanvasGroup>();
    SetImmediate(false);
}

Routine TransitionCurtain::Fade(bool covered, float duration) {
    const float startAlpha = group->alpha;
    // This shows the sheet and sets its alpha to 1, so the alpha read before is put back: a fade
    // turned round at 0.4 goes on from 0.4.
    SetImmediate(true);
    group->alpha = startAlpha;
    fade = UI::UiMotion::FadeCanvas(*group, covered ? 1 : 0, duration, group, Ease::InOutCubic);
    co_await fade.Finished();
    SetImmediate(covered);
}

void TransitionCurtain::SetImmediate(bool covered) {
    fade.Kill();
    if (!group) return;
    group->alpha = covered ? 1 : 0;
    group->SetInput(covered);
    group->Object().SetActive(covered);
    if (covered) group->Object().SetAsLastSibling();
}

} // namespace Wexmoral::TwoD
