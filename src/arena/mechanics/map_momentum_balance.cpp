/*
 * Turns bullet hits and the press of fighters' bodies into spin of a beam about its pivot. Both
 * paths derive a turning request from the lever arm, cut it to a budget with Claim and add it to
 * angularSpeed through Spin. OnPhysicsStep then turns the body and damps the speed, or stops it
 * when the sweep test finds a living fighter in the way. Reset clears the speed and budgets and
 * restores the rest rotation.
 */
#include "arena/mechanics/map_momentum_balance.h"

#include "arena/mechanics/beam_sweep.h"
#include "arena/mechanics/map_targets.h"
#include "combat/fighter/gun_player.h"
#include "combat/projectiles/bullet_behavior.h"
#include "engine/physics/physics.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

namespace {

constexpr float MinimumAngularImpulse = 0.025f;
constexpr float HeavyCoreVirtualMass = 1.65f;
constexpr float HitFlashDuration = 0.11f;
constexpr float HitFlashWhiteBlend = 0.2f;

/// As much of the request as the budget still allows.
float Claim(float request, float budget, float& used) {
    // Used adds up sizes, not signs, so pushes in opposite directions spend the same budget. With
    // 30 of 32 used, a request of -5 raises used to 32 and returns -2.
    const float allowed = std::min(std::abs(request), std::max(0.0f, budget - used));
    used += allowed;
    return Sign(request) * allowed;
}

} // namespace

bool MapMomentumBalance2D::TryApplyBulletImpact(std::uint32_t shotId, const Collider& hit, Vec2 point, Vec2 velocity,
                                                BulletBehavior2D behavior) {
    if (!IsBlocking() || &hit != beamCollider.Get() || !velocity.IsDirection()) return false;

    const float mass = behavior == BulletBehavior2D::HeavyCore ? HeavyCoreVirtualMass : 1;
    const float request = Cross(point - pivotBody->Position(), velocity) * bulletAngularImpulseScale * mass;
    // A hit whose shot has no budget left still flashes and returns true; it just adds no spin.
    if (const float allowed = ClaimShotBudget(shotId, request); std::abs(allowed) >= MinimumAngularImpulse)
        Spin(allowed);
    hitFlashStartedAt = Time::Now();
    DrawHitFlash();
    return true;
}

bool MapMomentumBalance2D::IsBlocking() const {
    return IsMapActive() && IsActiveAndEnabled() && beamCollider->Enabled();
}

void MapMomentumBalance2D::OnPhysicsStep() {
    usedBodyAngularBudget = 0;
    const bool spinning = std::abs(angularSpeed) > 1e-4f;
    const float turn = angularSpeed * Time::Delta();
    // Tested before the body moves, with the full turn of this step. A blocked beam loses its
    // speed, so it needs a new push to start again.
    rotationBlocked = spinning && WouldSweepIntoLivingGun(*beamCollider, turn, livingBodyClearance);
    if (!spinning || rotationBlocked) {
        angularSpeed = 0;
        return;
    }
    relativeAngle = DeltaAngle(0, relativeAngle + turn);
    pivotBody->MoveRotation(pivotBody->Rotation() + turn);
    angularSpeed = MoveTowards(angularSpeed, 0, angularDamping * Time::Delta());
}

void MapMomentumBalance2D::Reset(bool active) {
    relativeAngle = angularSpeed = usedBodyAngularBudget = 0;
    rotationBlocked = false;
    hitFlashStartedAt = -Infinity;
    shotBudgets.clear();

    // Stored on the first call alone. A later reset may find the beam turned and would otherwise
    // take that angle for its rest.
    if (!restLocalRotation) restLocalRotation = Object().LocalRotation();
    Object().SetLocalRotation(*restLocalRotation);
    pivotBody->Stop();
    pivotBody->simulated = active;
    beamCollider->SetEnabled(active);
    beamRenderer.RestoreColor();
}

void MapMomentumBalance2D::TakePush(const Contact& contact) {
    const GunPlayer2D* fighter = FighterOf(contact.other);
    if (!IsBlocking() || !fighter || !IsStillFighting(*fighter)) return;

    for (const ContactPoint& touch : contact.points) {
        // The contact normal may point either way. The push has to run from the fighter into the
        // beam, so a normal that points at the fighter is reversed.
        const bool pointsAtFighter = Dot(touch.normal, fighter->Body().WorldCenterOfMass() - touch.point) > 0;
        const Vec2 push = (pointsAtFighter ? -touch.normal : touch.normal) * touch.normalImpulse;
        const float request = Cross(touch.point - pivotBody->Position(), push) * bodyAngularImpulseScale;
        Spin(Claim(request, bodyAngularImpulseBudget, usedBodyAngularBudget));
    }
}

float MapMomentumBalance2D::ClaimShotBudget(std::uint32_t shotId, float request) {
    for (ShotBudget& shot : shotBudgets) {
        if (shot.shotId == shotId) return Claim(request, shotAngularImpulseBudget, shot.used);
    }
    ShotBudget shot{shotId, 0};
    const float allowed = Claim(request, shotAngularImpulseBudget, shot.used);
    // Shot 0 is not remembered, so each hit under it gets a whole budget. Past the capacity the
    // oldest shot is dropped, and a later hit from it would start afresh.
    if (shotId != 0) shotBudgets.push_back(shot);
    if (shotBudgets.size() > RememberedShotCapacity) shotBudgets.pop_front();
    return allowed;
}

void MapMomentumBalance2D::Spin(float amount) {
    angularSpeed = Clamp(angularSpeed + amount, -maximumAngularSpeed, maximumAngularSpeed);
}

void MapMomentumBalance2D::DrawHitFlash() {
    beamRenderer.Tint(Color::White, Lerp(HitFlashWhiteBlend, 0, Time::Since(hitFlashStartedAt) / HitFlashDuration));
}

} // namespace Wexmoral::TwoD
