/*
 * Requests a single narrowing of the arena per round. BeginRound clears the previous state and
 * sets the start time, and OnUpdate waits for it, with shrinkRequested keeping the request from
 * being repeated.
 */
#include "arena/mechanics/map_elimination_shrink.h"

#include "arena/bounds/arena_shrink.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

void MapEliminationShrink2D::BeginRound(ArenaShrink2D* shrink, int participantCount) {
    ForgetRound();
    if (!IsMapActive() || !shrink) return;
    arenaShrink = shrink;
    // With one participant the arena is still reset below, but OnUpdate stays idle.
    roundBegun = participantCount > 1;
    shrinkStartsAt = Time::Now() + StartDelay;
    shrink->ResetInstant();
}

bool MapEliminationShrink2D::IsAnimating() const {
    return roundBegun && arenaShrink && arenaShrink->IsAnimating();
}

void MapEliminationShrink2D::OnUpdate() {
    if (!roundBegun || shrinkRequested || !arenaShrink || Time::Now() < shrinkStartsAt) return;
    shrinkRequested = true;
    arenaShrink->RequestWidthScale(MinimumWidthScale, 0, ShrinkDuration);
}

void MapEliminationShrink2D::ForgetRound() {
    arenaShrink = nullptr;
    roundBegun = shrinkRequested = false;
}

} // namespace Wexmoral::TwoD
