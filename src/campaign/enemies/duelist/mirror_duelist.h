#pragma once

#include "campaign/enemies/duelist/duelist.h"

namespace Wexmoral::TwoD {

/// Plays much as a person would: it leads roughly, charges for distance, and fires to move when it has been idle.
class MirrorDuelist final : public Duelist {
public:
    explicit MirrorDuelist(GunPlayer2D& owner);

private:
    void Decide() override;
    bool CutsAttackShort() const override;

    bool TryAnswerThreat();
    void Reposition(float targetDistance);
    Aim PredictAim() const;
    float AttackAlignment() const;
};

} // namespace Wexmoral::TwoD
