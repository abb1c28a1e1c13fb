/*
 * Aims and drifts by two independent timers. When one runs out, Step picks a new random direction
 * or push, and in between it turns the body gradually and applies the same force. Spawn facing and
 * retargeting replace the aim early.
 */
#include "campaign/enemies/behaviors/aiming_shooter.h"

#include "campaign/enemies/bodies/enemy_body.h"
#include "campaign/enemies/campaign_enemy_ai.h"
#include "campaign/enemies/enemy_geometry.h"
#include "combat/fighter/gun_player.h"
#include "engine/math/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float AimSpeed = 6.4f; ///< of the exponential turn, a second
constexpr float AimSpreadDegrees = 76;
constexpr float MinAimSeconds = 0.48f, MaxAimSeconds = 1.22f;
/// Aiming more nearly up or down than this, it keeps its facing.
constexpr float LeastSidewaysAim = 0.075f;

constexpr float MoveForce = 5.1f;
constexpr float WanderMultiplier = 0.26f;
// The sideways range is uneven: about 64% of picks go left, so over time the drift leans that way.
constexpr Vec2 LeastJitter{-0.32f, -0.72f}, GreatestJitter{0.18f, 0.72f};
constexpr float MinJitterSeconds = 0.7f, MaxJitterSeconds = 1.65f;

} // namespace

AimingShooter::AimingShooter(CampaignEnemyAI2D& owner, EnemyBody& ownBody, ShooterProfile shooting)
    : ShooterBehavior(owner, ownBody, shooting) {
    // Without a tournament target the spawn angle is still 180 here, so this first aim lies
    // between 104 and 256 degrees.
    PickRandomFireDirection();
    PickMoveJitter();
}

void AimingShooter::OnInitialFacing(Vec2 direction) {
    spawnAimAngle = direction.Angle();
    // The aim timer is left alone, so this facing lasts only for what remains of the current
    // interval.
    fireDirection = direction;
}

void AimingShooter::OnRetarget() {
    ShooterBehavior::OnRetarget();
    if (enemy.CombatTarget()) PickRandomFireDirection();
}

void AimingShooter::Step() {
    if (Time::Now() >= nextAimChangeTime) PickRandomFireDirection();
    TurnToFireDirection();
    if (Time::Now() >= nextMoveJitterTime) PickMoveJitter();
    gun.Body().AddForce(moveJitter * MoveForce * WanderMultiplier);
}

void AimingShooter::PickRandomFireDirection() {
    const float base = enemy.HasTournamentTarget() && IsHeading(ToTarget()) ? ToTarget().Angle() : spawnAimAngle;
    fireDirection = Vec2::FromAngle(base + Random::Range(-AimSpreadDegrees, AimSpreadDegrees));
    nextAimChangeTime = Time::Now() + Random::Range(MinAimSeconds, MaxAimSeconds);
}

void AimingShooter::PickMoveJitter() {
    const Vec2 jitter{Random::Range(LeastJitter.x, GreatestJitter.x), Random::Range(LeastJitter.y, GreatestJitter.y)};
    moveJitter = HeadingOr(jitter, jitter);
    nextMoveJitterTime = Time::Now() + Random::Range(MinJitterSeconds, MaxJitterSeconds);
}

void AimingShooter::TurnToFireDirection() {
    const bool mirrored = std::abs(fireDirection.x) < LeastSidewaysAim ? gun.VisualMirrored() : fireDirection.x < 0;
    if (mirrored != gun.VisualMirrored()) body.SetMirrored(mirrored);

    RigidBody& rigidBody = gun.Body();
    // A mirrored body faces the other way at rotation 0, hence the half turn. An aim of 170
    // degrees becomes 350, a tilt of 10 degrees instead of a body upside down.
    const float wanted = fireDirection.Angle() + (mirrored ? 180 : 0);
    // The share turned depends on the step length, so the speed of turning does not: a step of
    // 0.02 s covers about 12% of the remaining angle.
    rigidBody.MoveRotation(LerpAngle(rigidBody.Rotation(), wanted, 1 - std::exp(-AimSpeed * Time::StepLength())));
}

} // namespace Wexmoral::TwoD
