/*
 * Cuts an outline into triangles by clipping corners, then greedily merges pieces that share an
 * edge while the union stays convex and within the point limit. The outline is first turned
 * counter-clockwise, and the ear test, the merge and the finished shapes all rely on that winding.
 */
#include "engine/physics/convex_shape.h"

namespace Wexmoral {
namespace {

/// Twice the area below which a corner counts as straight.
constexpr float Flat = 1e-9f;

Vec2 Before(const Path& path, std::size_t i) {
    return path[(i + path.size() - 1) % path.size()];
}
Vec2 After(const Path& path, std::size_t i) {
    return path[(i + 1) % path.size()];
}
float Turn(const Path& path, std::size_t i) {
    return Cross(path[i] - Before(path, i), After(path, i) - path[i]);
}

bool IsEar(const Path& path, std::size_t i) {
    const Vec2 a = Before(path, i), b = path[i], c = After(path, i);
    // A point on the triangle's border blocks the ear as well. Points are compared by value, so a
    // repeat of one of the three corners does not.
    return Turn(path, i) > 0 && std::ranges::none_of(path, [&](Vec2 p) {
               return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
                      Cross(a - c, p - c) >= 0;
           });
}

/// A straight corner if there is one, else the ear with the shortest cut, which keeps triangles plump.
/// An outline that crosses itself may have neither.
std::optional<std::size_t> NextCorner(const Path& path) {
    std::optional<std::size_t> best;
    const auto cut = [&](std::size_t i) { return DistanceSquared(Before(path, i), After(path, i)); };
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (std::abs(Turn(path, i)) <= Flat) return i;
        if ((!best || cut(i) < cut(*best)) && IsEar(path, i)) best = i;
    }
    return best;
}

std::vector<Path> Triangulate(Path path) {
    if (SignedArea(path) < 0) std::ranges::reverse(path);
    std::vector<Path> triangles;
    while (path.size() >= 3) {
        // With no corner to choose, the first goes anyway: each pass must shorten the path, or the
        // loop would not end. A corner that is straight or turns inwards is removed without
        // leaving a triangle.
        const std::size_t i = NextCorner(path).value_or(0);
        if (Turn(path, i) > Flat) triangles.push_back({Before(path, i), path[i], After(path, i)});
        path.erase(path.begin() + i);
    }
    return triangles;
}

/// The two as one, if they share an edge and the result is a convex shape.
std::optional<Path> Join(const Path& a, const Path& b) {
    if (a.size() + b.size() - 2 > ConvexShape::MaxPoints) return std::nullopt;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            // Both pieces run counter-clockwise, so a shared edge appears in opposite directions.
            if (a[i] != After(b, j) || After(a, i) != b[j]) continue;
            Path joined;
            // Each loop leaves out the end of the edge that the other supplies, so two triangles
            // give 2 + 2 = 4 points.
            for (std::size_t k = 1; k < a.size(); ++k) joined.push_back(a[(i + k) % a.size()]);
            for (std::size_t k = 1; k < b.size(); ++k) joined.push_back(b[(j + k) % b.size()]);
            for (std::size_t k = 0; k < joined.size(); ++k) {
                if (Turn(joined, k) < 0) return std::nullopt;
            }
            return joined;
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<ConvexShape> Decompose(std::span<const Vec2> outline) {
    std::vector<Path> pieces = Triangulate({outline.begin(), outline.end()});
    std::vector<ConvexShape> shapes;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            if (std::optional<Path> joined = Join(pieces[i], pieces[j])) {
                pieces[i] = std::move(*joined);
                pieces.erase(pieces.begin() + j);
                // The scan restarts just after i, because the grown piece may now fit one it was
                // refused before.
                j = i;
            }
        }
        ConvexShape& shape = shapes.emplace_back(ConvexShape{.count = static_cast<int>(pieces[i].size())});
        std::ranges::copy(pieces[i], shape.points.begin());
    }
    return shapes;
}

} // namespace Wexmoral
