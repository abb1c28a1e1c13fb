#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/affine.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace Wexmoral {

constexpr Rect UnitRect{0, 0, 1, 1};

struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color = Color::White;
    Vec2 shape; ///< 0..1 across the whole shape, whatever its slicing
    Vec2 size;  ///< of the whole shape, in world units

    bool operator==(const Vertex&) const = default;
};

/// A point on the centre line of a stroke.
struct StrokePoint {
    Vec2 position;
    float width;
    Color color;
    float along; ///< the texture's u
};

/// Triangles, and the ways of making them that the renderers share.
struct Mesh {
    void Clear();

    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    /// The corners in order round the quad.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void AddRect(const Rect& rect, Color color, const Rect& uv = UnitRect);
    /// Nine-sliced. The borders, in the rectangle's units, shrink together where the rectangle is too small for them.
    void AddSliced(const Rect& rect, Color color, const Sprite& sprite, Insets border);
    /// The part of the rectangle inside `outside` and outside the `hole`, as AddRect would draw the whole: texture and
    /// shape coordinates run across all of it.
    void AddBand(const Rect& rect, const Rect& outside, const Rect& hole, Color color);
    /// Only `part` of the rectangle, its texture and shape coordinates as AddRect would give them over the whole.
    void AddPartOfRect(const Rect& rect, const Rect& part, Color color);
    /// A ribbon with mitred joints; `capSegments` above 0 rounds its ends.
    void AddStroke(std::span<const StrokePoint> points, bool closed, int capSegments);

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

} // namespace Wexmoral
