#pragma once

#include "campaign/enemies/behaviors/enemy_behavior.h"
#include "campaign/enemies/behaviors/shooter_profile.h"

namespace Wexmoral::TwoD {

class EnemyBody;

/// The firing schedule of every enemy that shoots.
class ShooterBehavior : public EnemyBehavior {
public:
    void OnRetarget() override;
    void BeginEncounter(bool immediateOpeningShot) override;
    void Update() final;
    void OnFiringReleased() override;

protected:
    ShooterBehavior(CampaignEnemyAI2D& owner, EnemyBody& ownBody, ShooterProfile shooting)
        : EnemyBehavior(owner), body(ownBody), profile(shooting) {}

    /// A frame in which it may fire.
    virtual void Fight();
    /// Seconds from pulling the trigger to the shot.
    virtual float LeadTime() const;

    /// Whether a shot is due and aimed well enough. One that is badly aimed is put off a little.
    bool PullsTrigger();
    void Fire();

    EnemyBody& body;

private:
    bool IsAimed() const;
    void ScheduleShot(double time);

    ShooterProfile profile;
    double nextFireTime = Never;
    double forceFireAt = Never; ///< from then on it fires however it points
    bool openingShotPending = false;
};

/// Moves only by its own recoil, as the player does.
class RecoilShooter : public ShooterBehavior {
public:
    RecoilShooter(CampaignEnemyAI2D& owner, EnemyBody& ownBody, ShooterProfile shooting)
        : ShooterBehavior(owner, ownBody, shooting) {}

    void FaceTarget() override;
};

} // namespace Wexmoral::TwoD
