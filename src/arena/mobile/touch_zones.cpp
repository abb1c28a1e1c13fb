/*
 * Splits the unit square into one polygon per anchor, in the order of the anchors. Two or four
 * anchors share out fixed halves or quadrants by the cheapest assignment. Other counts cut the
 * whole square down to Voronoi cells, so a single anchor keeps it all and no anchors give no
 * zones.
 */
#include "arena/mobile/touch_zones.h"

#include <numeric>

namespace Wexmoral::TwoD {
namespace {

constexpr Rect WholeScreen{0, 0, 1, 1};
constexpr Rect Halves[] = {{0, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}};
constexpr Rect Quadrants[] = {
    {0, 0, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0.5f}, {0, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}};

Path CornersOf(const Rect& rect) {
    return {rect.At({0, 0}), rect.At({1, 0}), rect.At({1, 1}), rect.At({0, 1})};
}

/// The assignment with the least sum of squared distances; among equals, the first.
std::vector<Path> AssignPlayersToCenters(std::span<const Vec2> anchors, std::span<const Rect> regions) {
    std::vector<std::size_t> order(anchors.size());
    // The start must be sorted: next_permutation stops when it wraps round, so earlier orders
    // would be missed.
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::size_t> best = order;
    float bestCost = Infinity;
    do {
        float cost = 0;
        for (std::size_t i = 0; i < anchors.size(); ++i)
            cost += DistanceSquared(anchors[i], regions[order[i]].Center());
        // With anchors at x 0.9 and 0.1, both at y 0.5, the first order costs 0.845 and the swap
        // 0.045, so player 0 gets the right half.
        if (cost < bestCost) std::tie(bestCost, best) = std::tie(cost, order);
    } while (std::ranges::next_permutation(order).found);

    std::vector<Path> zones;
    for (const std::size_t region : best) zones.push_back(CornersOf(regions[region]));
    return zones;
}

Path ClipToNearestSite(const Path& cell, Vec2 site, Vec2 other) {
    // Covers the site itself, which is among the anchors, and any other within 0.001 of it.
    if (DistanceSquared(site, other) <= 1e-6f) return cell;
    const auto beyond = [&](Vec2 point) { return Dot(other - site, point - (site + other) / 2); };
    const auto isInside = [&](Vec2 point) { return beyond(point) <= 1e-5f; };
    Path clipped;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const Vec2 a = cell[i], b = cell[(i + 1) % cell.size()];
        if (isInside(a)) clipped.push_back(a);
        // For sites at (0.25, 0.5) and (0.75, 0.5), the corners (0, 0) and (1, 0) give -0.25 and
        // 0.25, so the edge is cut halfway, at (0.5, 0).
        if (isInside(a) != isInside(b)) clipped.push_back(Lerp(a, b, InverseLerp(beyond(a), beyond(b), 0)));
    }
    return clipped;
}

Path BuildVoronoiCell(Vec2 site, std::span<const Vec2> anchors) {
    Path cell = CornersOf(WholeScreen);
    for (const Vec2 other : anchors) cell = ClipToNearestSite(cell, site, other);
    return cell;
}

} // namespace

std::vector<Path> DivideIntoTouchZones(std::span<const Vec2> anchors) {
    if (anchors.size() == std::size(Halves)) return AssignPlayersToCenters(anchors, Halves);
    if (anchors.size() == std::size(Quadrants)) return AssignPlayersToCenters(anchors, Quadrants);
    std::vector<Path> zones;
    for (const Vec2 anchor : anchors) zones.push_back(BuildVoronoiCell(anchor, anchors));
    return zones;
}

} // namespace Wexmoral::TwoD
