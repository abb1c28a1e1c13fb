/*
 * Play stores the colour and start time and shows the first frame at once; OnUpdate then turns
 * elapsed time into a progress of 0 to 1 for Show, until it reaches 1.
 */
#include "feel/effects/neon_shockwave.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

void NeonShockwave2D::Play(Color newColor) {
    color = newColor;
    startTime = Time::Now();
    playing = true;
    Show(0);
}

void NeonShockwave2D::OnUpdate() {
    if (!playing) return;
    constexpr float ShortestLifetime = 0.02f;
    const float progress = Clamp01(Time::Since(startTime) / std::max(lifetime, ShortestLifetime));
    Show(progress);
    playing = progress < 1;
    if (!playing && destroyOnComplete) Object().Destroy();
}

void NeonShockwave2D::Show(float progress) {
    // Halfway, remaining is 0.25, so the default sizes give a scale of 1.45 - 1.2 * 0.25 = 1.15.
    const float remaining = Square(1 - progress);
    Object().SetLocalScale(Lerp(endScale, startScale, remaining));
    if (auto* sprite = Object().Get<SpriteRenderer>()) {
        sprite->color = color.WithAlpha(startAlpha * remaining);
        sprite->SetEnabled(progress < 1);
    }
}

} // namespace Wexmoral::TwoD
