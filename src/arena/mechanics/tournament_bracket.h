#pragma once

#include <array>
#include <optional>

#include "engine/scene/scene_object.h"

namespace Wexmoral::TwoD {

class GunPlayer2D;

/// Four fighters in two semifinals: who is still in, and who fights whom.
class TournamentBracket {
public:
    using Side = std::array<Ref<GunPlayer2D>, 2>;

    /// Nothing unless there are exactly four fighters, two on each side of the gate.
    static std::optional<TournamentBracket> Draw(const SceneObject& gate, bool horizontalDivider);

    void FaceOpponents(bool horizontalDivider) const;
    /// The campaign's player keeps its team.
    void EnsureUniqueTeams() const;
    // These aim the brains, and let each fighter harm its opponent alone.
    void PairSemifinalists() const;
    void PairFinalists() const;

    std::array<Ref<GunPlayer2D>, 4> Fighters() const { return {left[0], left[1], right[0], right[1]}; }
    int LeftAlive() const;
    int RightAlive() const;

private:
    Side left, right;
};

} // namespace Wexmoral::TwoD
