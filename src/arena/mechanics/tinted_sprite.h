#pragma once

#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {

/// A sprite of a map piece, with the colour and scale that its animations start from and return to.
struct TintedSprite {
    TintedSprite() = default;
    TintedSprite(SpriteRenderer& sprite)
        : renderer(sprite), baseColor(sprite.color), baseScale(sprite.Object().LocalScale()) {}

    SceneObject& Object() const { return renderer->Object(); }
    void Tint(Color toward, float amount) const { renderer->color = Lerp(baseColor, toward, amount); }
    void Swell(float factor) const { Object().SetLocalScale(baseScale * factor); }
    void RestoreColor() const { renderer->color = baseColor; }
    void Restore() const {
        RestoreColor();
        Swell(1);
    }

    Ref<SpriteRenderer> renderer;
    Color baseColor = Color::White;
    Vec2 baseScale = Vec2::One;
};

using TintedSprites = std::vector<TintedSprite>;

inline void RestoreColors(const TintedSprites& sprites) {
    for (const TintedSprite& sprite : sprites) sprite.RestoreColor();
}

/// A sine wave between 0 and 1, for shimmers.
inline float Wave01(double radians) {
    return static_cast<float>(0.5 + 0.5 * std::sin(radians));
}

} // namespace Wexmoral::TwoD
