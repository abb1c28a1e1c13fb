#pragma once

#include "engine/ui/graphic.h"

namespace Wexmoral {

/// A sprite stretched over its rect, or a solid quad without one.
class Image final : public Graphic {
public:
    explicit Image(Color tint = Color::White, SpritePtr picture = {}) : sprite(std::move(picture)) { color = tint; }

    SpritePtr sprite;
    /// Keeps the sprite's borders at their size: at 100 pixels a unit, one pixel to a canvas unit.
    bool sliced = false;
    /// Shrinks the picture towards the pivot until it has the sprite's shape.
    bool preserveAspect = false;

private:
    void BuildMesh(Mesh& mesh) const override;
    const Texture* MainTexture() const override { return sprite ? sprite->texture.get() : nullptr; }
};

} // namespace Wexmoral
