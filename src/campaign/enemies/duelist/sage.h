#pragma once

#include "campaign/enemies/duelist/duelist.h"

namespace Wexmoral::TwoD {

/// The duelist that does the sums: it leads exactly, waits for its own spin, dodges only when that helps, and never
/// charges an attack.
class Sage final : public Duelist {
public:
    explicit Sage(GunPlayer2D& owner);

private:
    void Decide() override;
    Vec2 PushOfShot() const override;

    /// True when it has fired, or had better hold its fire.
    bool TryAnswerThreat();
    bool TryAttack(const Aim& aim);
    bool TryCorrectRange(const Aim& aim);
    /// Whether a shot now would turn the muzzle towards the target and move the gun somewhere good.
    bool ShotPreparesAttack(const Aim& aim) const;

    Aim PredictAim() const;
    float TurnTo(const Aim& aim) const;
    Vec2 VelocityAfterShot() const;
    bool ShotStaysInArena() const;
};

} // namespace Wexmoral::TwoD
