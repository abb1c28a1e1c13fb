#pragma once

#include <optional>

#include "combat/weapon/magazine_indicator.h"
#include "feel/powerup_type.h"

namespace Wexmoral::TwoD {

class Weapon2D;

/// A gun's rounds and its reload. While a magazine attachment has charges those are the rounds, and when they run out
/// the base magazine is reloaded.
class Magazine {
public:
    explicit Magazine(Weapon2D& owner) : weapon(owner) {}

    bool IsFinite() const;
    bool IsReloading() const { return reloadRemaining > 0 && IsFinite(); }
    /// Also false between an attachment magazine running dry and the reload that follows.
    bool CanFire() const;
    int BaseRounds() const { return baseRounds; }
    float ReloadProgress() const;

    void Refill();
    /// After the shot's charges are spent, with the attachment magazine that the gun had before it.
    void CommitShot(std::optional<PowerupType2D> firedFrom);
    /// Throws the base rounds away and starts the reload from the beginning.
    void ForceReload();

    void Update();
    void HideIndicator() { indicator.Hide(); }

private:
    /// Follows the attachment magazine, which held `charges` a moment ago.
    void Observe(std::optional<PowerupType2D> type, int charges);
    void BeginReload();
    void AdvanceReload();
    float Fill() const;
    bool IsOwnerAlive() const;
    bool IsOwnerInPlay() const;
    bool IsOwnerSimulated() const;
    bool CanShowFeedback() const;

    Weapon2D& weapon;
    MagazineIndicator indicator;
    int baseRounds = 0;
    float reloadRemaining = 0;
    std::optional<PowerupType2D> observedType;
    int observedCapacity = 0; ///< the most charges seen of that kind: a full bar
};

} // namespace Wexmoral::TwoD
