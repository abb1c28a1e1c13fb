#pragma once

namespace Wexmoral::TwoD {

class GunPlayer2D;

/// Implemented by a brain, on its gun's object, that the tournament gate points at its opponent.
class TournamentTargeting {
public:
    /// The target is null when no opponent is left.
    virtual void SetTournamentTarget(GunPlayer2D* target, bool refreshSpawnFacing) = 0;

protected:
    ~TournamentTargeting() = default;
};

/// Implemented by a brain that turns its own gun round. The gate turns all other guns itself.
class TournamentFacing {
public:
    virtual void SetTournamentSpawnFacing(bool faceLeft) = 0;

protected:
    ~TournamentFacing() = default;
};

} // namespace Wexmoral::TwoD
