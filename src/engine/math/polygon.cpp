/*
 * Answers questions about closed outlines and sets of rectangles: area, containment, bounds,
 * simpler outlines and covers without overlap. The functions keep no state between calls and
 * return their results by value. An outline closes by wrapping from its last index to its first,
 * so the first point need not be repeated at the end. Simplify passes its outline to a recursive
 * helper, while DisjointUnion sweeps over the plane from left to right.
 */
#include "engine/math/polygon.h"

namespace Wexmoral {
namespace {

/// Douglas-Peucker: appends what must stay of the points from `first` up to, but without, `last`.
void AppendSimplified(std::span<const Vec2> outline, std::size_t first, std::size_t last, float tolerance, Path& kept) {
    std::size_t farthest = first;
    float greatest = Square(tolerance);
    for (std::size_t i = first + 1; i < last; ++i) {
        // In the first call from Simplify `last` is the size and wraps to point 0, so the segment
        // shrinks to that point. The closed outline is thus split first at the point farthest from
        // its start.
        const Vec2 nearest = ClosestPointOnSegment(outline[i], outline[first], outline[last % outline.size()]);
        if (const float distance = DistanceSquared(outline[i], nearest); distance > greatest) {
            greatest = distance;
            farthest = i;
        }
    }
    // The point at `last` is left out because the stretch that begins there appends it; otherwise
    // each split would store its point twice.
    if (farthest == first) return kept.push_back(outline[first]);
    AppendSimplified(outline, first, farthest, tolerance, kept);
    AppendSimplified(outline, farthest, last, tolerance, kept);
}

} // namespace

float SignedArea(std::span<const Vec2> outline) {
    float twiceArea = 0;
    // Adds up a fan of triangles from point 0. The unit square gives 1 + 1 = 2, halved to 1; fewer
    // than three points give 0.
    for (std::size_t i = 2; i < outline.size(); ++i) {
        twiceArea += Cross(outline[i - 1] - outline[0], outline[i] - outline[0]);
    }
    return twiceArea / 2;
}

bool PointInPolygon(Vec2 point, std::span<const Vec2> outline) {
    bool inside = false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        // An end level with the point counts as below, so a corner where the outline passes that
        // height is crossed once, and level edges are skipped. For an edge from (2, 0) to (4, 2)
        // and a point at y = 1 the crossing is at x = 3, so x = 2.5 flips the result.
        if ((a.y > point.y) != (b.y > point.y)) inside ^= point.x < Lerp(a.x, b.x, InverseLerp(a.y, b.y, point.y));
    }
    return inside;
}

Rect BoundsOf(std::span<const Vec2> points) {
    if (points.empty()) return {};
    Vec2 min = points[0], max = points[0];
    for (const Vec2 point : points) {
        min = Min(min, point);
        max = Max(max, point);
    }
    return Rect::FromCorners(min, max);
}

Path Simplify(std::span<const Vec2> outline, float tolerance) {
    Path kept;
    if (!outline.empty()) AppendSimplified(outline, 0, outline.size(), tolerance, kept);
    return kept;
}

Path CirclePath(float radius, int count, Vec2 center) {
    Path points;
    for (int i = 0; i < count; ++i) points.push_back(center + Vec2::FromAngle(360.0f * i / count) * radius);
    return points;
}

std::vector<Rect> DisjointUnion(std::span<const Rect> rects) {
    // Upright slabs between every left and right edge, each holding the merged spans of the rectangles across it.
    std::vector<float> edges;
    for (const Rect& rect : rects) {
        if (!rect.IsEmpty()) edges.insert(edges.end(), {rect.Left(), rect.Right()});
    }
    std::ranges::sort(edges);
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    using Span = std::pair<float, float>;
    std::vector<Rect> covered;
    std::vector<std::pair<Span, std::size_t>> open, next; // the last slab's spans, and the rectangles they went to
    std::vector<Span> spans;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const float left = edges[i], right = edges[i + 1];
        spans.clear();
        for (const Rect& rect : rects) {
            // The sides of all non-empty rectangles are slab edges, so a rectangle spans a slab
            // fully or not at all.
            if (!rect.IsEmpty() && rect.Left() <= left && rect.Right() >= right)
                spans.emplace_back(rect.Bottom(), rect.Top());
        }
        std::ranges::sort(spans);
        next.clear();
        for (std::size_t j = 0; j < spans.size();) {
            Span span = spans[j];
            // Touching spans merge too: 0..2 and 2..5 become 0..5. This relies on the spans being
            // sorted by their lower end.
            for (++j; j < spans.size() && spans[j].first <= span.second; ++j)
                span.second = std::max(span.second, spans[j].second);
            // The same span as in the slab before widens that one's rectangle.
            const auto same = std::ranges::find(open, span, &std::pair<Span, std::size_t>::first);
            if (same != open.end()) {
                covered[same->second].width = right - covered[same->second].x;
                next.emplace_back(span, same->second);
            } else {
                // The size is the index that the push_back below will fill, so it must be read
                // first.
                next.emplace_back(span, covered.size());
                covered.push_back(Rect::FromCorners({left, span.first}, {right, span.second}));
            }
        }
        // Spans of older slabs are forgotten here, so a rectangle can grow only into the slab
        // right next to it.
        std::swap(open, next);
    }
    return covered;
}

} // namespace Wexmoral
