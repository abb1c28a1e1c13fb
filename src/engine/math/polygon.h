#pragma once

#include <span>
#include <vector>

#include "engine/math/rect.h"

namespace Wexmoral {

/// A closed outline; the last point joins the first.
using Path = std::vector<Vec2>;

/// Positive for a counter-clockwise outline.
float SignedArea(std::span<const Vec2> outline);

/// By the even-odd rule.
bool PointInPolygon(Vec2 point, std::span<const Vec2> outline);

/// The box round the points; empty at the origin when there are none.
Rect BoundsOf(std::span<const Vec2> points);

/// Drops the points of a closed outline that move it by less than `tolerance`.
Path Simplify(std::span<const Vec2> outline, float tolerance);

/// The area that the rectangles cover together, as rectangles that do not overlap: for what is drawn additively, where
/// an overlap would show twice. Neighbours of the same height merge.
std::vector<Rect> DisjointUnion(std::span<const Rect> rects);

/// `count` points on a circle, counter-clockwise from +x.
Path CirclePath(float radius, int count, Vec2 center = {});

} // namespace Wexmoral
