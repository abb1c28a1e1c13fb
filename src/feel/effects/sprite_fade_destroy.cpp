/*
 * Sets one alpha on all collected sprites from the time left, and destroys the object when none is
 * left.
 */
#include "feel/effects/sprite_fade_destroy.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

void SpriteFadeDestroy2D::Initialize(float newLifetime) {
    lifetime = std::max(newLifetime, 0.05f);
    Restart();
}

void SpriteFadeDestroy2D::Restart() {
    renderers.clear();
    for (SpriteRenderer* sprite : Object().GetAllInChildren<SpriteRenderer>()) renderers.emplace_back(sprite);
    startTime = Time::Now();
}

void SpriteFadeDestroy2D::OnUpdate() {
    const float remaining = lifetime - Time::Since(startTime);
    // With the default life of 1 and fade of 0.35, sprites are opaque until 0.65 seconds and at
    // alpha 0.5 after 0.825.
    const float alpha = remaining >= fadeDuration ? 1 : InverseLerp(0, fadeDuration, remaining);
    for (SpriteRenderer* sprite : renderers) {
        if (sprite) sprite->color.a = alpha;
    }
    if (remaining <= 0) Object().Destroy();
}

} // namespace Wexmoral::TwoD
