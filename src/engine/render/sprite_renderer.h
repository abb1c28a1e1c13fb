#pragma once

#include <optional>

#include "engine/render/renderable.h"
#include "engine/render/sprite.h"

namespace Wexmoral {

class SpriteRenderer final : public MaterialRenderer {
public:
    explicit SpriteRenderer(SpritePtr picture = {}, int order = 0, MaterialPtr surface = {});

    SpritePtr sprite; ///< without one nothing is drawn
    Color color = Color::White;
    // Flipping mirrors the picture about its pivot, and nothing else of the object.
    bool flipX = false;
    bool flipY = false;
    /// When set, the sprite is nine-sliced to this size in local units.
    std::optional<Vec2> slicedSize;
    /// When set, only this much of the sprite inwards from each edge is drawn, in world units, and its picture is
    /// stretched over the whole: for a frame whose shader leaves the middle empty, which then costs nothing to fill.
    std::optional<Vec2> hollowEdges;
    /// With `hollowEdges`, how far in from each edge the drawn band begins, in world units: for a frame whose shader
    /// draws nothing nearer its edges.
    Vec2 hollowMargin;

    Vec2 LocalSize() const;
    Rect LocalBounds() const;
    Rect WorldBounds() const { return Object().LocalToWorld().Bounds(LocalBounds()); }

    void Draw(DrawList& list) override;

private:
    Affine Flip() const;
    /// When its shader says how far round a pixel it reads its picture, the part of the sprite that it can draw on.
    std::optional<Rect> DrawnPart(const DrawList& list, const Affine& transform) const;
};

} // namespace Wexmoral
