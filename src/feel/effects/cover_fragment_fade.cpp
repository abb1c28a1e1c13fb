/*
 * Keeps a sprite's alpha for the first 45% of its lifetime, then eases it to zero and destroys the
 * object.
 */
#include "feel/effects/cover_fragment_fade.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

void CoverFragmentFade2D::Initialize(float seconds) {
    lifetime = std::max(seconds, 0.1f);
    if (const auto* sprite = Object().Get<SpriteRenderer>()) baseColor = sprite->color;
}

void CoverFragmentFade2D::OnUpdate() {
    constexpr float FadeStart = 0.45f;
    elapsed += Time::Delta();
    // With a lifetime of 2 s the fade begins at 0.9 s and is half done at 1.45 s.
    const float fade = SmoothStep(InverseLerp(FadeStart, 1, elapsed / lifetime));
    if (auto* sprite = Object().Get<SpriteRenderer>()) sprite->color = baseColor.Faded(1 - fade);
    if (elapsed >= lifetime) Object().Destroy();
}

} // namespace Wexmoral::TwoD
