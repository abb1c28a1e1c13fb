/*
 * Draws antialiased shapes into a texture's pixels on the CPU. Round shapes go through
 * FillByDepth, which turns a pixel centre's depth inside the shape into coverage; curves and arcs
 * are chains of capsules. Outlines go through Polygon, which counts samples between edge
 * crossings, and boxes and Bezier outlines are reduced to it. Both ways end in Apply, which
 * combines the brush with the pixel by its mode. Shapes are converted to pixels just before
 * filling, so the chained ones must pass on unconverted points.
 */
#include "engine/render/painter.h"

#include <vector>

#include "engine/math/polygon.h"

namespace Wexmoral {
namespace {

constexpr int SamplesPerAxis = 4;
constexpr int CurvePieces = 12;
constexpr int PointsPerCubic = 10;
constexpr int MinArcPieces = 4;
constexpr float MaxArcChord = 1.5f; ///< in the shape's units

void Apply(Pixel& pixel, const Brush& brush, float coverage) {
    if (coverage <= 0) return;
    if (brush.mode == Brush::Mode::Replace) {
        // Replace never blends: a pixel is either taken whole, from half coverage up, or left
        // alone.
        if (coverage >= 0.5f) pixel = Pixel::From(brush.color);
        return;
    }
    const Color below = pixel.ToColor();
    if (brush.mode == Brush::Mode::Erase) {
        pixel = Pixel::From(below.Faded(1 - coverage));
        return;
    }
    const float above = Clamp01(brush.color.a * coverage);
    if (above <= 0) return;
    // The colours are not premultiplied, so the brush's weight is its share of the resulting
    // alpha: 0.5 over a pixel of alpha 0.5 gives alpha 0.75 and a weight of two thirds. The return
    // above keeps 0 / 0 out of that share.
    const float alpha = above + (1 - above) * below.a;
    pixel = Pixel::From(Lerp(below, brush.color, above / alpha).WithAlpha(alpha));
}

/// The pixels of the texture that a box touches.
PixelRect Touched(const Texture& texture, const Rect& box) {
    const Rect inside = box.Intersection({0, 0, texture.Size().x, texture.Size().y});
    if (inside.IsEmpty()) return {};
    const int x = FloorToInt(inside.x);
    const int y = FloorToInt(inside.y);
    return {x, y, std::min(CeilToInt(inside.Right()), texture.Width()) - x,
            std::min(CeilToInt(inside.Top()), texture.Height()) - y};
}

/// `depthAt` tells how many pixels inside the shape a point lies.
template <class Depth>
void FillByDepth(Texture& texture, const Rect& bounds, const Brush& brush, Depth depthAt) {
    // The coverage ramp reaches half a pixel outside the outline, so the bounds grow to take in
    // those pixels. A centre right on the outline gets 0.5, and one half a pixel inside gets 1.
    const PixelRect area = Touched(texture, bounds.Expanded(Vec2::One));
    for (int y = area.y; y < area.y + area.height; ++y) {
        const std::span<Pixel> row = texture.EditRow(y);
        for (int x = area.x; x < area.x + area.width; ++x) {
            Apply(row[x], brush, Clamp01(depthAt(Vec2{x + 0.5f, y + 0.5f}) + 0.5f));
        }
    }
}

/// Where a horizontal line crosses an outline, from left to right.
void FindCrossings(std::span<const Vec2> outline, float y, std::vector<float>& crossings) {
    crossings.clear();
    Vec2 from = outline.back();
    for (const Vec2 to : outline) {
        // The strict comparison on both ends counts a vertex at exactly this height once where the
        // outline passes through it, and twice or not at all where it only touches. Crossings thus
        // come in pairs, and a level edge never reaches the division.
        if ((y < from.y) != (y < to.y)) crossings.push_back(to.x + (y - to.y) * (from.x - to.x) / (from.y - to.y));
        from = to;
    }
    std::sort(crossings.begin(), crossings.end());
}

/// Counts, for each pixel of a row, the samples of one scanline that lie between pairs of crossings.
void AddHits(std::span<const float> crossings, int samplesPerPixel, std::span<int> hits) {
    const float sampleCount = static_cast<float>(hits.size() * samplesPerPixel);
    // Sample k has its centre at (k + 0.5) / samplesPerPixel. With 4 per pixel, crossings at 1.0
    // and 1.5 give samples 4 up to but not including 6, so pixel 1 gets 2 hits. The clamp keeps
    // the indices inside the row.
    const auto firstSampleFrom = [&](float x) { return CeilToInt(Clamp(x * samplesPerPixel - 0.5f, 0, sampleCount)); };
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const int end = firstSampleFrom(crossings[i + 1]);
        for (int sample = firstSampleFrom(crossings[i]); sample < end; ++sample) ++hits[sample / samplesPerPixel];
    }
}

Vec2 Quadratic(Vec2 start, Vec2 control, Vec2 end, float t) {
    return Lerp(Lerp(start, control, t), Lerp(control, end, t), t);
}

Vec2 Cubic(std::span<const Vec2> p, float t) {
    return Lerp(Quadratic(p[0], p[1], p[2], t), Quadratic(p[1], p[2], p[3], t), t);
}

float Fraction(int step, int steps) {
    return static_cast<float>(step) / static_cast<float>(steps);
}

} // namespace

void Painter::Clear() {
    for (int y = 0; y < texture.Height(); ++y) {
        const std::span<Pixel> row = texture.EditRow(y);
        std::fill(row.begin(), row.end(), Pixel{});
    }
}

void Painter::Ellipse(Vec2 center, Vec2 radii, Brush brush) {
    center = ToPixels(center);
    radii *= scale;
    const float smaller = std::min(radii.x, radii.y);
    if (smaller <= 0) return;
    // The depth is measured as a share of the radius and scaled by the smaller radius: exact for a
    // circle, and an approximation for other ellipses.
    FillByDepth(texture, Rect::FromCenter(center, radii * 2), brush,
                [&](Vec2 point) { return smaller * (1 - ((point - center) / radii).Length()); });
}

void Painter::Capsule(Vec2 from, Vec2 to, float radius, Brush brush) {
    from = ToPixels(from);
    to = ToPixels(to);
    radius *= scale;
    const Rect bounds = Rect::FromCorners(Min(from, to), Max(from, to)).Expanded(Vec2::Splat(radius));
    FillByDepth(texture, bounds, brush,
                [&](Vec2 point) { return radius - Distance(point, ClosestPointOnSegment(point, from, to)); });
}

// Coverage falls in a straight line to 0 at the radius: with a radius of 10 pixels and an edge of
// 4 it is full up to 6 from the centre and half at 8. The least edge keeps the division finite.
void Painter::SoftDisk(Vec2 center, float radius, float edge, Brush brush) {
    center = ToPixels(center);
    radius *= scale;
    edge = std::max(edge, 0.001f);
    // The fill ramps over one pixel about the depth it is given, so the depth is counted in edges.
    FillByDepth(texture, Rect::FromCenter(center, Vec2::Splat(radius * 2)), brush,
                [&](Vec2 point) { return (radius - Distance(point, center)) / edge - 0.5f; });
}

void Painter::Curve(Vec2 start, Vec2 control, Vec2 end, float radius, Brush brush) {
    // Neighbouring capsules share an end point, and their round ends fill the joints.
    const auto point = [&](int step) { return Quadratic(start, control, end, Fraction(step, CurvePieces)); };
    for (int i = 0; i < CurvePieces; ++i) Capsule(point(i), point(i + 1), radius, brush);
}

void Painter::Arc(Vec2 center, float radius, float startDegrees, float endDegrees, float strokeRadius, Brush brush) {
    const float length = std::abs(endDegrees - startDegrees) * DegToRad * radius;
    // The number of pieces follows the arc's length, so that large arcs stay smooth: radius 6 over
    // 90 degrees is about 9.42 long, which takes 7 pieces.
    const int pieces = std::max(MinArcPieces, CeilToInt(length / MaxArcChord));
    const auto point = [&](int step) {
        return center + Vec2::FromAngle(Lerp(startDegrees, endDegrees, Fraction(step, pieces))) * radius;
    };
    for (int i = 0; i < pieces; ++i) Capsule(point(i), point(i + 1), strokeRadius, brush);
}

void Painter::Polygon(std::span<const Vec2> outline, Brush brush) {
    if (outline.size() < 3) return;
    Path points;
    for (const Vec2 point : outline) points.push_back(ToPixels(point));

    // Replace needs only the pixel's centre, as it does not blend; the other modes take 4 by 4
    // samples, so 8 hits give a coverage of 0.5.
    const int samples = brush.mode == Brush::Mode::Replace ? 1 : SamplesPerAxis;
    const PixelRect area = Touched(texture, BoundsOf(points));
    std::vector<float> crossings;
    // Hits are indexed by texture column, not from the area's left edge, so the row must reach the
    // area's right edge. Each count is zeroed once used, ready for the next row.
    std::vector<int> hits(area.x + area.width);
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int line = 0; line < samples; ++line) {
            FindCrossings(points, y + (line + 0.5f) / samples, crossings);
            AddHits(crossings, samples, hits);
        }
        const std::span<Pixel> row = texture.EditRow(y);
        for (int x = area.x; x < area.x + area.width; ++x) {
            Apply(row[x], brush, Fraction(hits[x], samples * samples));
            hits[x] = 0;
        }
    }
}

void Painter::Box(const Rect& rect, Brush brush) {
    Polygon({rect.Min(), {rect.Right(), rect.Bottom()}, rect.Max(), {rect.Left(), rect.Top()}}, brush);
}

void Painter::BezierPolygon(std::span<const Vec2> controls, Brush brush) {
    // Cubics share their end points, so n of them take 3n + 1 controls: 7 make two curves. Any
    // other count is drawn as a polygon with straight edges.
    if (controls.size() < 4 || controls.size() % 3 != 1) return Polygon(controls, brush);
    Path outline;
    for (; controls.size() > 1; controls = controls.subspan(3)) {
        // The end of each cubic is left out because the next one starts there. After the last,
        // Polygon closes the outline with a straight edge to the first point, so a smooth closed
        // path repeats its first control at the end.
        for (int i = 0; i < PointsPerCubic; ++i) outline.push_back(Cubic(controls, Fraction(i, PointsPerCubic)));
    }
    Polygon(outline, brush);
}

} // namespace Wexmoral
