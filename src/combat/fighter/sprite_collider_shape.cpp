/*
 * Picks an outline for a sprite, fits it to a box, mirrors it if asked and hands it to a polygon
 * collider. An authored outline, chosen by the sprite's name, goes before the sprite's own physics
 * shapes. Where neither yields a path, the collider is emptied and disabled.
 */
#include "combat/fighter/sprite_collider_shape.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite.h"

namespace Wexmoral::TwoD::SpriteColliderShape2D {
namespace {

constexpr float LeastExtent = 1e-4f;

/// From 256ths of a unit, the grid on which the gun is drawn.
constexpr Vec2 Grid(float x, float y) {
    return Vec2{x, y} / 256;
}

constexpr Vec2 BaseBodyAuthoredPath[] = {Grid(-93, 17), Grid(87, 17),  Grid(87, 25),  Grid(95, 25),  Grid(95, 37),
                                         Grid(87, 37),  Grid(87, 43),  Grid(-70, 43), Grid(-71, 45), Grid(-73, 47),
                                         Grid(-75, 49), Grid(-89, 49), Grid(-89, 43), Grid(-93, 43)};
constexpr Vec2 BaseGripAuthoredPath[] = {Grid(-17, -29), Grid(17, -29), Grid(17, -22),  Grid(19, -22),
                                         Grid(19, 28),   Grid(21, 28),  Grid(21, 37),   Grid(-21, 37),
                                         Grid(-21, 28),  Grid(-19, 28), Grid(-19, -22), Grid(-17, -22)};

std::vector<Path> OutlinesOf(const Sprite& sprite) {
    if (const auto authored = TryGetAuthoredPath(sprite); !authored.empty())
        return {Path(authored.begin(), authored.end())};
    std::vector<Path> paths = sprite.physicsShapes;
    // Fewer than three points enclose no area.
    std::erase_if(paths, [](const Path& path) { return path.size() < 3; });
    return paths;
}

// All paths share one bounding box, so that they keep their places relative to each other. `paths`
// must not be empty.
void Fit(std::vector<Path>& paths, Vec2 size, Vec2 offset) {
    Rect bounds = BoundsOf(paths.front());
    for (const Path& path : paths) bounds = bounds.Including(BoundsOf(path));
    // Keeps the division below away from zero. The points then stay as drawn, without the offset
    // too.
    if (std::min({size.x, size.y, bounds.width, bounds.height}) <= LeastExtent) return;

    for (Path& path : paths) {
        // For x with bounds 0..4, a size of 2 and an offset of 1, the point 4 becomes 1 + 2 * (4 -
        // 2) / 4 = 2.
        for (Vec2& point : path) point = offset + size * (point - bounds.Center()) / bounds.Size();
    }
}

} // namespace

bool Apply(PolygonCollider& collider, const Sprite* sprite, bool mirrored, Vec2 fitSize, Vec2 fitOffset) {
    std::vector<Path> paths = sprite ? OutlinesOf(*sprite) : std::vector<Path>();
    if (paths.empty()) {
        Clear(collider);
        return false;
    }
    Fit(paths, fitSize, fitOffset);
    // The offset is already part of the points, so the collider's own must be zero or it would
    // count twice.
    collider.SetOffset(Vec2::Zero);
    // Mirroring follows the fit, so `fitOffset` changes sides as well.
    collider.SetPaths(mirrored ? Mirrored(std::move(paths)) : std::move(paths));
    return true;
}

void Clear(PolygonCollider& collider) {
    collider.SetEnabled(false);
    collider.SetOffset(Vec2::Zero);
    collider.SetPaths({});
}

std::span<const Vec2> TryGetAuthoredPath(const Sprite& sprite) {
    if (sprite.name == "GunFull2D") return BaseBodyAuthoredPath;
    if (sprite.name == "GunGrip_Base") return BaseGripAuthoredPath;
    return {};
}

std::vector<Path> Mirrored(std::vector<Path> paths) {
    for (Path& path : paths) {
        for (Vec2& point : path) point.x = -point.x;
        // Negating x turns the winding round, and the reversed order turns it back.
        std::ranges::reverse(path);
    }
    return paths;
}

} // namespace Wexmoral::TwoD::SpriteColliderShape2D
