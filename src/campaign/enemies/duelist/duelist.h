#pragma once

#include "campaign/enemies/duelist/duelist_senses.h"
#include "engine/base/signal.h"
#include "feel/powerup_type.h"

namespace Wexmoral::TwoD {

/// A boss's hand on the fire control. A shot is its only way to attack and to move, so it waits for its spinning gun
/// to line up with something that it wants. The two kinds of boss differ in `Decide`.
class Duelist {
public:
    virtual ~Duelist() = default;

    /// One frame in which it may act, against a living target.
    void Think();
    /// As if it had just fired and decided.
    void RestartClocks();
    /// Forgets the shot that it is charging, but keeps the button down.
    void ClearPlan() { plan.reset(); }
    bool HasPlan() const { return plan.has_value(); }
    float DecisionInterval() const { return decisionInterval; }

    GunPlayer2D* Target() const;
    void SetTarget(GunPlayer2D* target);

protected:
    enum class ShotPurpose { Attack, TractionLunge, ClaimPickup, Reposition };

    /// Where to point from the muzzle, lead included, and how far the target is now.
    struct Aim {
        Vec2 direction;
        float distance;
    };

    static constexpr float EmergencyMovementAlignment = 0.32f;

    Duelist(GunPlayer2D& owner, float secondsBetweenDecisions);

    virtual void Decide() = 0;
    /// The way that a shot fired now would push the gun.
    virtual Vec2 PushOfShot() const;
    /// Whether to let go of an attack that is still charging.
    virtual bool CutsAttackShort() const { return false; }

    /// An uncharged shot. True when it went off.
    bool Tap();
    void BeginShotPlan(ShotPurpose purpose, float charge01, PowerupPickup2D* pickup = nullptr);
    bool TryBeginTractionLunge();
    bool TryBeginPickupClaim();

    bool HasCharges(PowerupType2D type) const;
    bool PushIsAlong(Vec2 direction, float minimumDot) const;
    bool PushIsUseful(Vec2 desired) const { return senses.DoesMovementStayUseful(PushOfShot(), desired); }
    /// Within reach, lined up at least that well, and with nothing in the way along `line`.
    bool CanAttack(const Aim& aim, float alignment, Vec2 line) const;
    /// An aim at that offset, or straight ahead when the target is at the muzzle.
    Aim AimAlong(Vec2 offset, float distance) const;
    /// Where it would like to be going.
    Vec2 RepositionDirection(float targetDistance) const;
    float SecondsSinceShot() const;

    GunPlayer2D& gun;
    DuelistSenses senses;

private:
    struct Plan {
        ShotPurpose purpose;
        Ref<PowerupPickup2D> pickup;
        double startedAt, fireAt;
    };

    void ResolvePlan();
    /// True when a shot went off.
    bool Release();
    void RecoverFrom(ShotPurpose purpose);
    bool HasTractionBayonet() const;

    float decisionInterval;
    std::optional<Plan> plan;
    Connection onShotFired;
    int shotsFired = 0;
    double lastShotAt = 0;
    double nextDecisionAt = 0;
    double tractionRecoveryUntil = 0;
};

} // namespace Wexmoral::TwoD
