#pragma once

#include "engine/base/ref.h"

namespace Wexmoral::UI {
class PlayerFaceMenu;
} // namespace Wexmoral::UI

namespace Wexmoral::TwoD {

class CampaignRun;

/// What follows a chapter's last win: the showcase of its reward, the loadout screen, and after the last chapter the
/// choice of a face and the closing card.
class ChapterEnding {
public:
    explicit ChapterEnding(CampaignRun& owner) : run(owner) {}

    bool IsFaceRewardPending() const { return faceRewardPending; }

    /// Records the chapter as completed. Only the first time is there a showcase.
    void ConfirmCampaignClear();
    /// The loadout screen that followed the showcase has closed.
    void ContinueAfterLoadout();

    /// Once a frame: a chooser that went away without a word must not strand the player.
    void WatchFaceReward();
    /// From a pending reward on to the closing card.
    void SkipFaceReward();
    void CancelFaceReward();

private:
    void PlayCampaignCompletionAndReturn();
    void ShowFaceRewardOrCompletion();

    CampaignRun& run;
    Ref<UI::PlayerFaceMenu> faceRewardMenu;
    bool faceRewardPending = false;
};

} // namespace Wexmoral::TwoD
