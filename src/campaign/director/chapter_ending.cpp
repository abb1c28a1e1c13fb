/*
 * Decides where a chapter's last win leads. A first clear runs from the showcase to the loadout
 * screen and on to `ContinueAfterLoadout`, which opens level selection for the next chapter or,
 * after chapter four, the face reward and the closing card. A repeated clear skips the showcase.
 * The pending flag marks the time the face chooser is up, and clearing it also lifts the pause set
 * with it.
 */
#include "campaign/director/chapter_ending.h"

#include "campaign/director/campaign_run.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/fighter/gun_player.h"
#include "core/appearance/player_cosmetic_config.h"
#include "core/appearance/player_face_art_2d.h"
#include "core/progress/campaign_loadout_config.h"
#include "engine/render/sprite_renderer.h"
#include "feel/time/gameplay_time_controller.h"
#include "ui/menus/faces/player_face_menu.h"

namespace Wexmoral::TwoD {

namespace Progress = Core::CampaignProgressService;

void ChapterEnding::ConfirmCampaignClear() {
    if (!run.loader.TracksProgress() || run.loader.CurrentLevel() < run.MaxLevel()) {
        return run.exit.ReturnToLevelSelect();
    }
    const bool isFinale = run.Chapter() == Progress::ChapterFour;
    // Read before `CompleteChapter` records the clear; afterwards a first win would look like a
    // repeat.
    const bool isFirstClear = !Progress::IsChapterCompleted(run.Chapter());
    Core::CampaignLoadoutConfig::CompleteChapter(run.Chapter());

    if (isFirstClear) {
        if (isFinale) Core::PlayerFaceArt2D::Prewarm();
        PlayCampaignCompletionAndReturn();
    } else if (isFinale) {
        ShowFaceRewardOrCompletion();
    } else {
        run.exit.ReturnToLevelSelect();
    }
}

void ChapterEnding::PlayCampaignCompletionAndReturn() {
    const auto& inventory = *run.actors.Player()->Object().Get<PowerupInventory2D>();
    const SpritePtr reward =
        run.Chapter() == Progress::ChapterOne ? inventory.GetAttachmentPreviewSprite(PowerupType2D::Bayonet) : nullptr;
    run.screens.Ui().ShowCampaignCompletionSequence(run.screens.Callback(run.loadout, &LoadoutFlow::OpenFromResult),
                                                    run.Chapter(), reward);
}

void ChapterEnding::ContinueAfterLoadout() {
    GameplayTimeController2D::ForceNormal();
    if (run.Chapter() == Progress::ChapterFour) return ShowFaceRewardOrCompletion();
    run.exit.ReturnToLevelSelect(run.Chapter() + 1);
}

void ChapterEnding::ShowFaceRewardOrCompletion() {
    if (faceRewardPending || run.FlowState() != CampaignFlowState::Result) return;
    if (!Core::PlayerCosmeticConfig::IsFaceUnlocked() || Core::PlayerCosmeticConfig::HasChosenFace()) {
        return run.result.ShowDemoCompletion();
    }

    run.screens.HideCards();
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::Loadout, true);
    faceRewardPending = true;
    faceRewardMenu = run.screens.Ui().Object().GetOrAdd<UI::PlayerFaceMenu>();
    const GunPlayer2D& player = *run.actors.Player();
    faceRewardMenu->Show(run.screens.Callback(*this, &ChapterEnding::SkipFaceReward), player.bodyRenderer->sprite,
                         player.gripRenderer->sprite, true);
}

void ChapterEnding::WatchFaceReward() {
    // Runs without a chooser too: a null menu leads to `SkipFaceReward`, which returns at once
    // when nothing is pending.
    if (!faceRewardMenu || !faceRewardMenu->IsVisible()) SkipFaceReward();
}

void ChapterEnding::SkipFaceReward() {
    // The menu's callback and the frame watch can both arrive for one chooser; the first clears
    // the flag, so the closing card is asked for once.
    if (!faceRewardPending) return;
    CancelFaceReward();
    run.result.ShowDemoCompletion();
}

void ChapterEnding::CancelFaceReward() {
    // The flag drops before the menu is hidden, so a callback during hiding finds nothing pending.
    // If no reward was pending, the pause is left as it is, since it was not set here.
    if (!std::exchange(faceRewardPending, false)) return;
    if (faceRewardMenu) faceRewardMenu->HideImmediate();
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::Loadout, false);
}

} // namespace Wexmoral::TwoD
