#pragma once

namespace Wexmoral::TwoD {

class CampaignRun;

/// The ways out of the arena, and what each tells the menu.
class SceneExit {
public:
    explicit SceneExit(CampaignRun& owner) : run(owner) {}

    /// The selection announces `unlockedChapter`, unless that is 0.
    void ReturnToLevelSelect(int unlockedChapter = 0);
    void ReturnToMainMenu();
    /// There is no map to play on.
    void AbortLevelLoadFailure();

private:
    void PrepareForSceneExit();
    void Stay();

    CampaignRun& run;
};

} // namespace Wexmoral::TwoD
