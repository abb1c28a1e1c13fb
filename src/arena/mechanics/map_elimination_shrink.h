#pragma once

#include "arena/mechanics/map_playtest_mechanism.h"

namespace Wexmoral::TwoD {

class ArenaShrink2D;

/// Closes the arena in from the sides, a little after a round has begun.
class MapEliminationShrink2D final : public MapPlaytestMechanism2D {
public:
    static constexpr float MinimumWidthScale = 0.6f;
    static constexpr float StartDelay = 5;
    static constexpr float ShrinkDuration = 20;

    /// Snaps the arena back to its full width. A lone participant is never closed in on.
    void BeginRound(ArenaShrink2D* shrink, int participantCount);
    /// A narrowing that has begun goes on.
    void EndRound() { roundBegun = false; }

    bool IsAnimating() const;
    float CurrentTargetWidthScale() const { return shrinkRequested ? MinimumWidthScale : 1; }

private:
    void OnMapActiveChanged(bool) override { ForgetRound(); }
    void OnUpdate() override;

    void ForgetRound();

    Ref<ArenaShrink2D> arenaShrink;
    double shrinkStartsAt = 0;
    bool roundBegun = false;
    bool shrinkRequested = false;
};

} // namespace Wexmoral::TwoD
