/*
 * Gates, opens and closes the loadout menu on top of a running campaign. The in-level entry and
 * the entry from a cleared campaign's result meet in Open, which locks the player, pauses the game
 * under the Loadout reason and shows the menu. The menu reports back through OnLoadoutClosed,
 * which lifts the pause and picks the next step from the state of the run. The open flag spans the
 * time between the two, and whoever clears it first handles the close.
 */
#include "campaign/director/loadout_flow.h"

#include "campaign/director/campaign_run.h"
#include "combat/attachments/attachment_kinds.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/fighter/gun_player.h"
#include "core/progress/campaign_loadout_config.h"
#include "engine/render/sprite_renderer.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/time/gameplay_time_controller.h"
#include "ui/screens/loadout/campaign_loadout_menu.h"

namespace Wexmoral::TwoD {
namespace {

namespace Loadout = Core::CampaignLoadoutConfig;

// Chapter 3 gives Magazine, chapters 2 and 4 give Module, and any other number, 1 included, falls
// through to Underbarrel.
Core::CampaignAttachmentSlot RewardSlotOf(int chapter) {
    using enum Core::CampaignAttachmentSlot;
    return chapter == 3 ? Magazine : chapter == 2 || chapter == 4 ? Module : Underbarrel;
}

} // namespace

bool LoadoutFlow::IsAvailable() const {
    return run.IsReleasedCampaign() && !run.spectator.IsEliminated() &&
           Loadout::CanUseLoadoutInChapter(run.Chapter(), run.loader.CurrentLevel());
}

bool LoadoutFlow::CanOpenCampaignLoadout() const {
    if (!Loadout::IsFreeAssemblyUnlocked()) return false;
    const int level = run.loader.CurrentLevel();
    // The last level of a run that tracks progress opens the loadout even where the chapter rule
    // refuses: with a MaxLevel of 20, level 20 passes here and level 19 does not.
    return Loadout::CanUseLoadoutInChapter(run.Chapter(), level) ||
           (run.loader.TracksProgress() && level >= run.MaxLevel());
}

void LoadoutFlow::OpenInLevel() {
    if (run.IsLevelInterruptible() && !run.spectator.IsEliminated() && CanOpenCampaignLoadout()) Open(false);
}

void LoadoutFlow::OpenFromResult() {
    if (open || !run.result.IsShowing(ResultKind::CampaignClear) || run.ending.IsFaceRewardPending() ||
        run.screens.Ui().IsUnlockAnimationPlaying()) {
        return;
    }
    // A locked loadout must not swallow the press, so the player goes to the level selection
    // instead.
    if (!CanOpenCampaignLoadout()) return run.exit.ReturnToLevelSelect();
    run.screens.HideCards();
    Open(true);
}

void LoadoutFlow::Open(bool fromResult) {
    // The menu is built on the first opening and reused, so its close callback is registered once.
    if (!menu) {
        menu = run.screens.Ui().Object().Add<UI::CampaignLoadoutMenu>();
        menu->Initialize({}, run.screens.Callback(*this, &LoadoutFlow::OnLoadoutClosed), false);
    }
    open = true;
    run.CancelHeldInput();
    run.actors.SetPlayerControlLocked(true);
    run.screens.HidePrompt();
    run.screens.SetTopActionButtonsVisible(false);
    GameplayTimeController2D::ObservePlayableScale();
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::Loadout, true);
    GameplayAudio2D::PlayMusic(GameplayMusicMode2D::LoadoutPause);
    UpdateLoadoutPreview();
    menu->Show(fromResult, RewardSlotOf(run.Chapter()));
}

void LoadoutFlow::UpdateLoadoutPreview() {
    // Neither the player nor its inventory is tested for null, so both must exist whenever the
    // loadout opens. The menu must exist too, which is why Open creates it first.
    const GunPlayer2D& player = *run.actors.Player();
    const auto& inventory = *player.Object().Get<PowerupInventory2D>();
    menu->SetWeaponPreview(player.bodyRenderer->sprite, inventory.baseGripSprite);
    for (const auto& [type, sprite] : inventory.attachmentSprites) {
        if (const auto saved = AttachmentKinds::TryConvertPowerupToCampaignAttachment(type)) {
            menu->SetAttachmentPreviewSprite(*saved, inventory.GetAttachmentPreviewSprite(type));
        }
    }
}

void LoadoutFlow::CloseByBackButton() {
    menu->CloseByBackButton();
}

void LoadoutFlow::CloseForDebug() {
    // Clearing the flag before Hide means that a close reported from there finds open false and
    // OnLoadoutClosed does nothing.
    if (!std::exchange(open, false)) return;
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::Loadout, false);
    if (IsAvailable()) run.screens.SetLoadoutButtonVisible(true);
    menu->Hide();
}

void LoadoutFlow::OnLoadoutClosed(bool changed) {
    if (!std::exchange(open, false) || run.IsLeaving()) return;
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::Loadout, false);
    run.loader.PlayCurrentCampaignMusic();

    // A cleared campaign that no longer awaits input has already had its prompt answered, so the
    // ending goes on and no level is resumed.
    if (run.result.IsShowing(ResultKind::CampaignClear) && !run.result.IsAwaitingInput()) {
        return run.ending.ContinueAfterLoadout();
    }
    // The order of these exits matters: an ending level is left alone even after a change, and a
    // change restarts the level even if it still waits for its start. Just the last case, an
    // unchanged loadout in a level under way, gives control back here.
    if (run.outcome.IsLevelEnding()) return;
    if (changed) return run.transition.RestartLevel();
    if (run.startGate.IsWaiting()) return run.startGate.BeginWaitingForStart();
    run.actors.SetPlayerControlLocked(false);
    run.screens.SetTopActionButtonsVisible(true);
}

} // namespace Wexmoral::TwoD
