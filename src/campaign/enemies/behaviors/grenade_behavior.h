#pragma once

#include <optional>

#include "campaign/enemies/behaviors/hopper.h"
#include "engine/base/signal.h"

namespace Wexmoral::TwoD {

class GrenadeBody;

/// Bounces at its target. A lethal hit only lights its fuse; the blast then hurts everyone near, friend or foe.
class GrenadeBehavior final : public HopperBehavior {
public:
    /// Takes over the health's lethal-damage delay, which its owner must clear before dropping it.
    GrenadeBehavior(CampaignEnemyAI2D& owner, GrenadeBody& ownBody);

    void Update() override;
    void Step() override;
    void OnContact(const Contact& contact, ContactPhase phase) override;
    bool IsFuseActive() const override { return fuse.has_value(); }

private:
    struct Fuse {
        Vec2 hitDirection;
        float elapsed = 0;
        bool flashOn = true;
    };

    void Bounce(Vec2 toTarget);
    void ScheduleBounce();
    void LightFuse(Vec2 hitDirection);
    void ShowFuse();
    void CompleteFuse();
    void Explode(Vec2 hitDirection);

    GrenadeBody& body;
    Connection onDeath;
    std::optional<Fuse> fuse;
    bool explosionHandled = false;
};

} // namespace Wexmoral::TwoD
