#pragma once

#include <initializer_list>
#include <span>

#include "engine/math/rect.h"
#include "engine/render/texture.h"

namespace Wexmoral {

/// What a shape does to the pixels under it. A plain colour converts to one that paints with smooth edges.
struct Brush {
    enum class Mode {
        Paint,   ///< straight-alpha source-over
        Erase,   ///< takes alpha away
        Replace, ///< overwrites the pixels whose centres are inside, so edges are hard and a clear colour cuts a hole
    };

    constexpr Brush(Color paint, Mode how = Mode::Paint) : color(paint), mode(how) {}
    static constexpr Brush Eraser() { return {Color::Clear, Mode::Erase}; }
    static constexpr Brush Hard(Color paint) { return {paint, Mode::Replace}; }

    Color color;
    Mode mode;
};

/// Draws shapes into a texture on the CPU, clipped to it. Y points up, and pixel (x, y) has its centre at
/// (x + 0.5, y + 0.5). Round shapes fade out over one pixel; polygons are sampled 4 × 4 times a pixel.
class Painter {
public:
    /// A point p of a shape lands on pixel position p × `pixelsPerUnit` + `originPixel`.
    explicit Painter(Texture& target, float pixelsPerUnit = 1, Vec2 originPixel = {})
        : texture(target), scale(pixelsPerUnit), origin(originPixel) {}

    void Clear();

    void Disk(Vec2 center, float radius, Brush brush) { Capsule(center, center, radius, brush); }
    /// A disk whose edge fades out over `edge` pixels, ending at `radius`.
    void SoftDisk(Vec2 center, float radius, float edge, Brush brush);
    void Ellipse(Vec2 center, Vec2 radii, Brush brush);
    /// A line with round ends, twice `radius` thick.
    void Capsule(Vec2 from, Vec2 to, float radius, Brush brush);
    /// A quadratic Bézier curve, as a chain of capsules.
    void Curve(Vec2 start, Vec2 control, Vec2 end, float radius, Brush brush);
    /// Part of a circle, as a chain of capsules of `strokeRadius`.
    void Arc(Vec2 center, float radius, float startDegrees, float endDegrees, float strokeRadius, Brush brush);

    /// Fills by the even-odd rule. Fewer than three points draw nothing.
    void Polygon(std::span<const Vec2> outline, Brush brush);
    void Polygon(std::initializer_list<Vec2> outline, Brush brush) { Polygon(std::span(outline), brush); }
    void Box(const Rect& rect, Brush brush);
    /// Fills a closed chain of cubic Bézier segments, given as 3n + 1 points. Any other count is a plain polygon.
    void BezierPolygon(std::span<const Vec2> controls, Brush brush);
    void BezierPolygon(std::initializer_list<Vec2> controls, Brush brush) { BezierPolygon(std::span(controls), brush); }

private:
    Vec2 ToPixels(Vec2 point) const { return point * scale + origin; }

    Texture& texture;
    float scale;
    Vec2 origin;
};

} // namespace Wexmoral
