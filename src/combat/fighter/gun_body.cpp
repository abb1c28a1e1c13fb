/*
 * Readies the rigid body for each physics step and reshapes its velocity after a collision. Step
 * applies the tuning, limits speed and spin, and records the velocity that Bounce later reflects.
 * The mass distribution is measured from the colliders, stored free of facing, and fitted by
 * ApplyMass to the gun's present facing, scale and mass. GunColliders decides when a measurement
 * is forgotten, restored or taken.
 */
#include "combat/fighter/gun_body.h"

#include "combat/fighter/gun_feel_preset.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/fighter/tuning.h"
#include "combat/fighter/weapon_collider_part.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float LeastArea = 1e-8f;
constexpr float LeastScale = 1e-4f;

} // namespace

void GunBody::Step() {
    if (gun.IsBunkerMounted()) {
        // Zero leaves Bounce no approach speed to work with while the gun is mounted.
        velocityBeforePhysics = Vec2::Zero;
        return;
    }
    ApplyTuning();
    LimitSpeed();
    LimitSpin();
    velocityBeforePhysics = gun.Body().velocity;
}

void GunBody::ApplyTuning() {
    const TwoDTuning& tuning = *gun.tuning;
    RigidBody& body = gun.Body();
    body.mass = tuning.PlayerMass() * GunFeelPresetRuntime2D::MassMultiplier();
    body.linearDrag = tuning.BodyDrag() * GunFeelPresetRuntime2D::DragMultiplier();
    body.gravityScale = tuning.GravityScale();
    body.angularDrag = tuning.AngularDrag();
    // Must follow the new body.mass, from which the inertia is computed.
    ApplyMass();
    ApplyElasticMaterial();
}

void GunBody::ApplyElasticMaterial() {
    const PhysicsMaterial elastic{.friction = gun.tuning->BodyFriction(), .bounciness = gun.tuning->BodyBounciness()};
    for (Collider* collider : gun.Body().Colliders()) {
        if (!collider->isTrigger) collider->material = elastic;
    }
}

// A soft limit under a hard one. With a limit of 10, an emergency multiplier of 2 and a decay of
// 0.25, a speed of 30 is cut to 20 and blended towards 10, giving 17.5.
void GunBody::LimitSpeed() {
    const TwoDTuning& tuning = *gun.tuning;
    Vec2& velocity = gun.Body().velocity;
    const float limit = tuning.MaxMoveSpeed();
    if (velocity.Length() <= limit) return;

    // The exponential keeps the slowdown per second the same for any step length.
    const float decay = 1 - std::exp(-tuning.SoftSpeedDamping() * Time::StepLength());
    velocity =
        Lerp(ClampLength(velocity, limit * tuning.EmergencySpeedMultiplier()), ClampLength(velocity, limit), decay);
}

void GunBody::LimitSpin() {
    const TwoDTuning& tuning = *gun.tuning;
    float& spin = gun.Body().angularVelocity;
    spin = MoveTowards(spin, 0, tuning.AngularBrake() * Time::StepLength());
    spin = Clamp(spin, -tuning.MaxAngularSpeed(), tuning.MaxAngularSpeed());
}

void GunBody::Bounce(const Contact& contact) {
    const TwoDTuning& tuning = *gun.tuning;
    Vec2 normal;
    // Summed over the contact points; normals that cancel out leave no direction, and the bounce
    // is skipped.
    for (const ContactPoint& point : contact.points) normal += point.normal;
    if (gun.Health().IsDead() || !normal.IsDirection()) return;

    normal = normal.Normalized();
    const float approachSpeed = std::abs(Dot(velocityBeforePhysics, normal));
    if (approachSpeed < tuning.CollisionBounceMinSpeed() || !velocityBeforePhysics.IsDirection()) return;

    // Velocity (3, -4) on a floor with normal (0, 1) reflects to (3, 4); a boost of 0.2 makes it
    // (3.6, 4.8), before the cap.
    const Vec2 rebound = ClampLength(Reflect(velocityBeforePhysics, normal) * (1 + tuning.CollisionBounceBoost()),
                                     tuning.MaxMoveSpeed() * tuning.CollisionBounceMaxSpeedMultiplier());
    Vec2& velocity = gun.Body().velocity;
    velocity = Lerp(velocity, rebound, tuning.CollisionBounceVelocityBlend());
}

void GunBody::MeasureMass() {
    std::vector<ConvexShape> shapes;
    for (const WeaponColliderPart2D* part : gun.Object().GetAllInChildren<WeaponColliderPart2D>()) {
        const Collider& collider = part->Collider();
        if (!collider.Enabled() || collider.isTrigger) continue;
        const std::span<const ConvexShape> partShapes = collider.BodyShapes();
        shapes.insert(shapes.end(), partShapes.begin(), partShapes.end());
    }

    const MassProperties measured = MassProperties::Of(shapes);
    // Shapes without usable area or inertia leave the earlier measurement in place.
    if (measured.area <= LeastArea || measured.inertiaPerMass <= 0) return;

    // Multiplying by the facing undoes a mirrored gun's flip, since -1 times -1 is 1; ApplyMass
    // puts the flip back.
    mass = MassDistribution{measured.center * Facing(), measured.inertiaPerMass, Scale()};
    if (hasStandardShape) standardMass = mass;
    ApplyMass();
}

void GunBody::ApplyMass() {
    if (!mass) return;
    RigidBody& body = gun.Body();
    // A gun measured at scale 1 and now at 2 has a growth of 2: its centre lies twice as far out,
    // and its inertia per mass is four times as large.
    const float growth = Scale() / std::max(mass->scale, LeastScale);
    body.SetCenterOfMass(mass->center * Facing() * growth);
    body.SetInertia(Square(growth) * mass->inertiaPerMass * body.mass);
}

void GunBody::ForgetMass() {
    mass.reset();
    hasStandardShape = false;
}

// The first time nothing is stored, so the mass stays unknown and the next MeasureMass fills in
// both.
void GunBody::UseStandardMass() {
    mass = standardMass;
    hasStandardShape = true;
}

Vec2 GunBody::Facing() const {
    return {gun.VisualMirrored() ? -1.0f : 1.0f, 1};
}

float GunBody::Scale() const {
    return std::abs(gun.Object().WorldScale().x);
}

} // namespace Wexmoral::TwoD
