#pragma once

#include "campaign/director/next_level_preload.h"
#include "campaign/director/transition_curtain.h"

namespace Wexmoral::TwoD {

/// Moves between levels: after a win the next map slides in under the player, and all else fades through a curtain.
class LevelTransition {
public:
    explicit LevelTransition(CampaignRun& owner) : run(owner), preload(owner) {}

    bool InProgress() const { return inProgress; }
    TransitionCurtain& Curtain() { return curtain; }

    void BeginNextLevelPreload();
    void BeginLevelTransition(int level, bool trackProgress, bool preserveWinningPlayer);
    void RestartLevel();
    void Cancel();

private:
    Routine FadeToLevel(int level, bool trackProgress);
    Routine SlideToLevel(int level, bool trackProgress);
    bool PrepareMapForSlide(int level);
    Routine Glide();

    CampaignRun& run;
    TransitionCurtain curtain;
    NextLevelPreload preload;
    RoutineHandle routine;
    bool inProgress = false;
};

} // namespace Wexmoral::TwoD
