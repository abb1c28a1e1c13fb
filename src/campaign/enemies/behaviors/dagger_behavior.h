#pragma once

#include <map>
#include <optional>

#include "campaign/enemies/behaviors/hopper.h"
#include "engine/base/signal.h"

namespace Wexmoral::TwoD {

class DaggerBody;
class DestructibleCover2D;

/// Hops at its target, dashes once more in the air, and cuts the target and any cover with its blade.
class DaggerBehavior final : public HopperBehavior {
public:
    DaggerBehavior(CampaignEnemyAI2D& owner, DaggerBody& ownBody);

    void FaceTarget() override;
    void BeginEncounter(bool immediateOpeningShot) override;
    void Step() override;
    void OnContact(const Contact& contact, ContactPhase phase) override;
    void Halt() override;

private:
    bool CanPursue() const;
    void ConfirmHop();
    void Move(Vec2 toTarget);
    void Hop(Vec2 toTarget);
    void TryDash(Vec2 toTarget);
    void Pursue(Vec2 impulse);

    void Cut(const Contact& contact);
    void CutCover(DestructibleCover2D& cover, Vec2 point);
    void CutTarget(GunPlayer2D& target, Vec2 point);

    DaggerBody& body;
    Connection onDeath;

    /// The height at which it hopped, until the next step shows whether it got off the ground.
    std::optional<float> unconfirmedHopHeight;
    double lastHopAt = -Never;
    bool dashAvailable = false;
    double lastContactDamageTime = -Never;
    std::map<int, double> lastDaggerCoverHitAt; ///< by the cover's instance id
};

} // namespace Wexmoral::TwoD
