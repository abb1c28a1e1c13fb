#pragma once

namespace Wexmoral::TwoD {

/// Implemented by the component that drives a computer-controlled gun, on the gun's object. A gun without one is a
/// human player's.
class GunBrain {
public:
    /// An ordinary campaign enemy never reloads; a duelist plays by the player's rules.
    virtual bool IsOrdinaryEnemy() const = 0;
    /// True for a shotgun enemy: of the pellets of one shot, only the first hurts each fighter.
    virtual bool LimitsPelletDamage() const { return false; }

protected:
    ~GunBrain() = default;
};

} // namespace Wexmoral::TwoD
