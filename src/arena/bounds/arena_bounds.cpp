/*
 * Keeps living fighters inside the arena's rectangle by working out how far a box sticks out and
 * moving its body back. Each physics step checks the active fighters against the outer rectangle,
 * and a fighter's change of colliders can ask for the same at once through a static call. Where
 * all four walls are usable, the target is the space between their inner faces; otherwise it is
 * the outer rectangle less a margin. One static reference, shared by all instances, names the
 * bounds that last received usable walls.
 */
#include "arena/bounds/arena_bounds.h"

#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace Wexmoral::TwoD {
namespace {

// Floor for the step limit: even a limit of zero or less still lets a stray fighter creep back.
constexpr float MinCorrectionStep = 0.01f;

// Set by SetPhysicalWalls and given up in OnDisable. While it is set, BoundsFor returns it without
// a search.
Ref<ArenaBounds2D> configuredPhysicalBounds;

// Compares squares, so moves of up to 0.001 units count as none.
bool IsNegligible(Vec2 correction) {
    return correction.LengthSquared() <= 1e-6f;
}
bool CanBeMoved(const GunPlayer2D& player) {
    return !player.Health().IsDead() && player.Body().simulated;
}

// With 1 to 3 allowed, a box from 2.5 to 3.5 gets -0.5, while one from 0 to 6 cannot fit and gets
// (1 + 3 - 0 - 6) / 2 = -1, which centres it on 2. An inverted allowed range counts as zero room.
float AxisCorrection(float min, float max, float allowedMin, float allowedMax) {
    if (max - min > std::max(0.0f, allowedMax - allowedMin)) return (allowedMin + allowedMax - min - max) / 2;
    if (min < allowedMin) return allowedMin - min;
    return max > allowedMax ? allowedMax - max : 0;
}

/// At once, or over the next physics step and by no more than `maxStep`.
bool ApplyCorrection(RigidBody& body, Vec2 correction, std::optional<float> maxStep = {}) {
    if (IsNegligible(correction)) return false;
    if (maxStep) {
        body.MovePosition(body.Position() + ClampLength(correction, std::max(*maxStep, MinCorrectionStep)));
    } else {
        body.SetPosition(body.Position() + correction);
    }
    // Only speed against the correction is stopped. A fighter pushed left loses its speed to the
    // right but keeps its vertical speed, so it can slide along the wall.
    if (correction.x * body.velocity.x < 0) body.velocity.x = 0;
    if (correction.y * body.velocity.y < 0) body.velocity.y = 0;
    return true;
}

ArenaBounds2D* BoundsFor(Vec2 position) {
    if (configuredPhysicalBounds) return configuredPhysicalBounds;
    std::vector<ArenaBounds2D*> all = World::FindAll<ArenaBounds2D>();
    std::erase_if(all, [](const ArenaBounds2D* bounds) { return !bounds->Enabled(); });
    if (all.empty()) return nullptr;
    return std::ranges::min(all, {},
                            [&](const ArenaBounds2D* bounds) { return DistanceSquared(bounds->Center(), position); });
}

} // namespace

Vec2 CalculateBoundsCorrection(const Rect& box, const Rect& allowed) {
    return {AxisCorrection(box.Left(), box.Right(), allowed.Left(), allowed.Right()),
            AxisCorrection(box.Bottom(), box.Top(), allowed.Bottom(), allowed.Top())};
}

// False also when the fighter is dead or not simulated, has no solid collider, finds no bounds, or
// is already inside.
bool ArenaBounds2D::ResolvePlayerAfterColliderChange(GunPlayer2D& player) {
    ArenaBounds2D* bounds = CanBeMoved(player) ? BoundsFor(player.Body().Position()) : nullptr;
    const std::optional<Rect> solid = bounds ? player.TryGetActiveSolidColliderBounds() : std::nullopt;
    if (!solid) return false;
    const Rect allowed = bounds->TryGetPhysicalInterior().value_or(bounds->OuterRange(bounds->colliderSkin));
    return ApplyCorrection(player.Body(), CalculateBoundsCorrection(*solid, allowed));
}

void ArenaBounds2D::ResetConfiguredPhysicalBounds() {
    configuredPhysicalBounds = nullptr;
}

void ArenaBounds2D::SetRuntimeBounds(Vec2 newCenter, Vec2 newSize) {
    center = newCenter;
    size = Max(newSize, Vec2::Zero);
}

void ArenaBounds2D::SetPhysicalWalls(const ArenaWalls& newWalls) {
    walls = newWalls;
    if (walls.AreUsable()) {
        // The last bounds to get usable walls win. Unusable walls give up the place only if this
        // instance holds it, so another's claim stands.
        configuredPhysicalBounds = this;
    } else if (configuredPhysicalBounds == this) {
        ResetConfiguredPhysicalBounds();
    }
}

void ArenaBounds2D::OnDisable() {
    if (configuredPhysicalBounds == this) ResetConfiguredPhysicalBounds();
}

void ArenaBounds2D::OnPhysicsStep() {
    for (GunPlayer2D* player : GunPlayer2D::ActiveInstances()) {
        if (CanBeMoved(*player)) KeepAlivePlayerInside(*player);
    }
}

// The outer rectangle decides whether to act, so a fighter that merely overlaps a wall's thickness
// is left alone here. Without a solid collider the position is judged: at the default size and
// padding the limit is x = 8.45, so a fighter at 8.6 needs -0.15 and is moved by 0.12 in this
// step.
void ArenaBounds2D::KeepAlivePlayerInside(GunPlayer2D& player) {
    RigidBody& body = player.Body();
    const std::optional<Rect> solid = player.TryGetActiveSolidColliderBounds();
    const Vec2 correction = solid ? CalculateBoundsCorrection(*solid, OuterRange(colliderSkin))
                                  : OuterRange(playerPadding).ClosestPoint(body.Position()) - body.Position();
    if (IsNegligible(correction)) return;

    // A solid gun that is pushed back only gradually would wedge itself in the wall that it came through.
    if (const std::optional<Rect> interior = solid ? TryGetPhysicalInterior() : std::nullopt) {
        ApplyCorrection(body, CalculateBoundsCorrection(*solid, *interior));
    } else {
        ApplyCorrection(body, correction, maxCorrectionPerPhysicsStep);
    }
}

// The margin comes off both sides, hence twice: 17 wide with 0.015 leaves 16.97.
Rect ArenaBounds2D::OuterRange(float margin) const {
    return Rect::FromCenter(center, Max(Vec2::Zero, size - Vec2::Splat(2 * std::max(margin, 0.0f))));
}

// Measured from the walls' colliders at each call, so it follows them as they move. Walls that
// leave no room yield nothing, and callers fall back on OuterRange.
std::optional<Rect> ArenaBounds2D::TryGetPhysicalInterior() {
    walls.FindMissing();
    if (!walls.AreUsable()) return std::nullopt;
    const Rect interior = Rect::FromCorners({walls.left->Bounds().Right(), walls.bottom->Bounds().Top()},
                                            {walls.right->Bounds().Left(), walls.top->Bounds().Bottom()})
                              .Expanded(Vec2::Splat(-std::max(colliderSkin, 0.0f)));
    return interior.width >= 0 && interior.height >= 0 ? std::optional(interior) : std::nullopt;
}

} // namespace Wexmoral::TwoD
