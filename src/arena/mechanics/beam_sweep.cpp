/*
 * Tests a turn before it is made: the beam's box is tried at small steps along the arc, and the
 * first step that comes too near a living fighter settles the answer. Nothing is moved. Steps are
 * compared with the pose at the start, so a fighter already in contact is excused while the beam
 * draws away from it.
 */
#include "arena/mechanics/beam_sweep.h"

#include "arena/mechanics/map_targets.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "engine/physics/physics.h"

namespace Wexmoral::TwoD {

namespace {

constexpr float MaximumSafetyStepAngle = 0.5f;
/// How deep resting bodies may lie in each other.
constexpr float ContactOffset = 0.01f;

struct BeamPose {
    Vec2 center;
    Vec2 size;
    float angle;

    BeamPose TurnedAbout(Vec2 pivot, float degrees) const {
        return {pivot + (center - pivot).Rotated(degrees), size, angle + degrees};
    }
};

float MinimumProjection(const Collider& collider, Vec2 axis) {
    float minimum = Infinity;
    for (const ConvexShape& shape : collider.WorldShapes()) {
        for (const Vec2 point : shape.Points()) minimum = std::min(minimum, Dot(point, axis) - shape.radius);
    }
    return minimum;
}

// Both gaps are measured on the side where the gun is now. A gap of -0.005 still passes as resting
// contact; one of -0.02 is an overlap and is not excused on this axis.
bool MovesAwayAlong(Vec2 localAxis, const BeamPose& current, const BeamPose& candidate, const Collider& gun) {
    const float side = Sign(Dot(localAxis.Rotated(current.angle), gun.Bounds().Center() - current.center));
    const auto gap = [&](const BeamPose& pose) {
        const Vec2 axis = localAxis.Rotated(pose.angle) * side;
        return MinimumProjection(gun, axis) - Dot(pose.center, axis) - Dot(pose.size, localAxis) / 2;
    };
    return gap(current) >= -ContactOffset && gap(candidate) > gap(current) + 1e-5f;
}

bool WouldOverlapLivingGun(const Collider& beam, const BeamPose& current, const BeamPose& candidate, float clearance) {
    const Vec2 size = candidate.size + Vec2::Splat(2 * clearance);
    for (const Collider* hit : Physics::OverlapBox(candidate.center, size, candidate.angle, {.triggers = false})) {
        const GunPlayer2D* fighter = FighterOf(*hit);
        if (!fighter || fighter->Health().IsDead()) continue;
        // A gun this far from the beam now has no contact to excuse, so reaching it counts
        // whatever the direction.
        if (beam.DistanceTo(*hit).distance > 2 * clearance) return true;
        if (!MovesAwayAlong(Vec2::Right, current, candidate, *hit) &&
            !MovesAwayAlong(Vec2::Up, current, candidate, *hit))
            return true;
    }
    return false;
}

} // namespace

bool WouldSweepIntoLivingGun(const BoxCollider& beam, float degrees, float clearance) {
    // From the body's pose: the transform shows one that lags a little behind.
    const RigidBody& pivot = *beam.Body();
    const float angle = pivot.Rotation() + beam.Object().Rotation() - pivot.Object().Rotation();
    const BeamPose current{beam.Bounds().Center(), Abs(beam.Object().WorldScale() * beam.Size()), angle};

    // Steps are at most 0.5 degrees, so that a gun between start and end is not skipped: 1.2
    // degrees gives three, at 0.4, 0.8 and 1.2.
    const int poses = std::max(1, CeilToInt(std::abs(degrees) / MaximumSafetyStepAngle));
    for (int i = 1; i <= poses; ++i) {
        const BeamPose candidate = current.TurnedAbout(pivot.Position(), degrees * i / poses);
        if (WouldOverlapLivingGun(beam, current, candidate, clearance)) return true;
    }
    return false;
}

} // namespace Wexmoral::TwoD
