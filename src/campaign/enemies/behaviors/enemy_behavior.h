#pragma once

#include <limits>

#include "engine/math/vec2.h"
#include "engine/physics/contact_listener.h"

namespace Wexmoral::TwoD {

class CampaignEnemyAI2D;
class GunPlayer2D;

enum class ContactPhase { Begins, Stays, Ends };

/// How one kind of enemy fights. Its `CampaignEnemyAI2D` holds what all kinds share, and hands on these events.
class EnemyBehavior {
public:
    virtual ~EnemyBehavior() = default;

    /// Turns to the target at once, as at a spawn.
    virtual void FaceTarget() {}
    /// It has been turned that way from outside.
    virtual void OnInitialFacing(Vec2 /*direction*/) {}
    virtual void OnRetarget() {}
    virtual void BeginEncounter(bool /*immediateOpeningShot*/) {}

    /// Every frame in which time runs.
    virtual void Update() {}
    /// Every physics step of its life.
    virtual void Step() {}
    virtual void OnContact(const Contact&, ContactPhase) {}

    /// It cannot act for now: time stands still, or it is disabled or dead.
    virtual void Halt() {}
    /// Drops whatever attack it has begun.
    virtual void CancelAttack() { Halt(); }
    virtual void OnFiringReleased() {}

    virtual bool IsFuseActive() const { return false; }

protected:
    static constexpr double Never = std::numeric_limits<double>::infinity();

    explicit EnemyBehavior(CampaignEnemyAI2D& owner);

    /// Null when there is none, or it is dead.
    GunPlayer2D* LivingTarget() const;
    /// From the enemy to its target. Zero without one.
    Vec2 ToTarget() const;

    CampaignEnemyAI2D& enemy;
    GunPlayer2D& gun;
};

} // namespace Wexmoral::TwoD
