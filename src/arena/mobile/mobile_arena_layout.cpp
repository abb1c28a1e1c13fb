/*
 * Holds the measurements that fit landscape encounters into the portrait arena: positions, drop
 * heights, bridge sizes, sideways corrections and camera size. The live mobile layout and the
 * portrait preview exclude each other, and EncounterPosition picks between them.
 */
#include "arena/mobile/mobile_arena_layout.h"

#include "arena/maps/map_rotation.h"
#include "arena/mechanics/map_gravity_well.h"
#include "arena/mechanics/map_kinetic_pulse.h"
#include "arena/mechanics/map_time_lens.h"
#include "arena/mobile/portrait_arena_preview.h"
#include "core/settings/scopes.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float PickupHeadroom = 0.78f;
constexpr float EnemyWallMargin = 0.35f;

/// Points that span all that shows of an actor, or is solid.
Path OutlineOf(const SceneObject& actor) {
    Path points;
    // A part is judged by its own switches, so one under a parent that is switched off still
    // counts.
    const auto isOn = [](const Component& it) { return it.Enabled() && it.Object().ActiveSelf(); };
    for (const auto* renderer : actor.GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        if (isOn(*renderer) && renderer->sprite)
            points.insert(points.end(), {renderer->WorldBounds().Min(), renderer->WorldBounds().Max()});
    }
    for (const auto* collider : actor.GetAllInChildren<PolygonCollider>(Search::IncludeInactive)) {
        if (!isOn(*collider) || collider->isTrigger) continue;
        for (const Path& path : collider->Paths()) {
            for (const Vec2 point : path)
                points.push_back(collider->Object().TransformPoint(point + collider->Offset()));
        }
    }
    return points;
}

} // namespace

bool MobileArenaLayout2D::Active() {
    return Core::MobilePresentationScope::Active() && !PortraitArenaPreview2D::Active();
}

Vec2 MobileArenaLayout2D::EncounterPosition(Vec2 source) {
    if (Active()) return MapPosition(source);
    return PortraitArenaPreview2D::Active() ? PortraitArenaPreview2D::MapPosition(source) : source;
}

// A negative fall height counts as 0. With the area's top at 5, a height of 3 grows by 16 / 9.6 to
// 5 and gives 10; an arena top of 8 caps that at 7.22.
float MobileArenaLayout2D::PowerupFallStartY(const Rect& mappedArea, float authoredFallHeight, float arenaTop) {
    return std::min(mappedArea.Top() + std::max(authoredFallHeight, 0.0f) * PositionScale.y, arenaTop - PickupHeadroom);
}

Vec2 MobileArenaLayout2D::TransitionSize(float slideDistance) {
    // The width covers the gap between two arenas plus one unit: a slide of 20 needs 11.4, unless
    // the standard bridge is wider.
    return {std::max(MapRotation::TransitionBridgeSize.x, slideDistance - ArenaSize.x + 1), MapVisualHeight};
}

Vec2 MobileArenaLayout2D::FitPortraitEnemyOpeningPosition(const SceneObject& actor, Vec2 arenaOffset) {
    const Path outline = OutlineOf(actor);
    if (outline.empty()) return actor.Position();
    const Rect extent = BoundsOf(outline).Moved(-arenaOffset);
    const float limit = ArenaSize.x / 2 - EnemyWallMargin;
    // The limit is 4.45 either way. An actor spanning -5 to -3 moves right by 0.55, one spanning 3
    // to 5 left by 0.55. If it is too wide for both walls, the right one wins.
    return actor.Position() + Vec2::Right * std::min(std::max(0.0f, -limit - extent.Left()), limit - extent.Right());
}

bool MobileArenaLayout2D::KeepsCircularShape(const MapPlaytestMechanism2D* mechanism) {
    return dynamic_cast<const MapGravityWell2D*>(mechanism) || dynamic_cast<const MapKineticPulse2D*>(mechanism) ||
           dynamic_cast<const MapTimeLens2D*>(mechanism);
}

float MobileArenaFraming2D::CalculateOrthographicSize(float cameraAspect, const Rect& viewportPixels,
                                                      const Rect& safeAreaPixels) {
    constexpr float Least = 0.01f;
    const Rect safe = viewportPixels.Intersection(safeAreaPixels);
    // The nearer safe edge on each axis sets the reach, because the camera stays centred on the
    // viewport. For a 1000 by 2000 viewport that is safe up to 1800, the reach is (500, 800) and
    // the share (1, 0.8).
    const Vec2 reach = Min(viewportPixels.Center() - safe.Min(), safe.Max() - viewportPixels.Center());
    const Vec2 share =
        reach.x > 0 && reach.y > 0 ? Max(reach / viewportPixels.HalfSize(), Vec2::Splat(Least)) : Vec2::One;
    // With that share, 10.4 by 20.8 units need half sizes of 5.2 and 13; at aspect 0.5 the result
    // is the larger of 10.4 and 13.
    const Vec2 needed = (MobileArenaLayout2D::ArenaSize + Vec2{HorizontalMargin, VerticalMargin}) / (2 * share);
    return std::max(needed.x / std::max(cameraAspect, Least), needed.y);
}

} // namespace Wexmoral::TwoD
