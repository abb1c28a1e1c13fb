#pragma once

#include "engine/math/vec2.h"
#include "engine/scene/routine.h"

namespace Wexmoral::TwoD {

class CampaignRun;

/// Judges the level one frame after a death, so that all the deaths of a frame count, and leads to its result.
class LevelOutcome {
public:
    explicit LevelOutcome(CampaignRun& owner) : run(owner) {}

    bool IsPending() const { return pending; }
    /// It is decided or abandoned: no death counts any more.
    bool IsLevelEnding() const { return levelEnding; }

    void PrepareLevel();
    void OnPlayerDied();
    void OnEnemyDied(Vec2 position);
    /// The level ends with neither a win nor a loss.
    void Abandon();
    void Cancel();
    /// Judges the level in the next frame, as after any death.
    void ScheduleOutcomeResolution();

private:
    bool CountsDeaths() const;
    Routine ResolveLevelOutcomeAfterFrame();
    Routine AdvanceLevel();
    Routine RestartCurrentLevel();

    CampaignRun& run;
    RoutineHandle routine;
    bool pending = false;
    bool levelEnding = false;
};

} // namespace Wexmoral::TwoD
