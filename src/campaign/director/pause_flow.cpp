/*
 * Sends a back press to whatever is in front and moves the run into and out of its paused state.
 * Opening and resuming mirror each other in flow state, pause reason, player lock and buttons, so
 * a change to one usually needs its counterpart in the other.
 */
#include "campaign/director/pause_flow.h"

#include "campaign/director/campaign_run.h"
#include "feel/time/gameplay_time_controller.h"

namespace Wexmoral::TwoD {

void PauseFlow::HandleBackPressed() {
    CampaignRuntimeUi2D& ui = run.screens.Ui();
    // The order is the priority: pause settings take the press first, and an unlock animation
    // swallows it.
    if (ui.TryHandlePauseSettingsBack() || ui.IsUnlockAnimationPlaying()) return;
    if (run.roguelike.PickerVisible()) return run.exit.ReturnToMainMenu();
    if (run.loadout.IsOpen()) return run.loadout.CloseByBackButton();
    if (ui.PauseVisible()) return ResumeFromPause();
    OpenPauseMenu();
}

void PauseFlow::OpenPauseMenu() {
    if (!run.IsLevelInterruptible() || run.screens.Ui().PauseVisible()) return;
    if (!run.SetFlowState(CampaignFlowState::Paused)) return;

    run.startGate.CancelTutorialHold();
    GameplayTimeController2D::ObservePlayableScale();
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::PauseMenu, true);
    run.actors.SetPlayerControlLocked(true);
    run.screens.HidePrompt();
    run.screens.SetTopActionButtonsVisible(false);
    run.screens.Ui().ShowPause();
}

bool PauseFlow::IsCardInFront() const {
    const CampaignRuntimeUi2D& ui = run.screens.Ui();
    return run.FlowState() == CampaignFlowState::Paused && ui.PauseVisible() && !ui.PauseSettingsVisible();
}

void PauseFlow::ResumeFromPause() {
    if (!IsCardInFront()) return;
    // The pause may have come before the level began. Then the gate's own waiting state returns in
    // place of Playing, and the early return below leaves the controls to the gate.
    const bool waiting = run.startGate.IsWaiting();
    run.SetFlowState(waiting ? run.startGate.WaitingState() : CampaignFlowState::Playing);
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::PauseMenu, false);
    run.screens.Ui().HidePause();
    if (waiting) return run.startGate.BeginWaitingForStart();

    run.actors.SetPlayerControlLocked(false);
    run.screens.SetTopActionButtonsVisible(!run.outcome.IsLevelEnding());
    if (run.spectator.IsEliminated()) run.spectator.OfferRetry();
}

void PauseFlow::RestartFromPause() {
    if (!IsCardInFront()) return;
    if (run.spectator.IsEliminated()) return run.spectator.RestartEliminatedTournament();
    // A campaign level restarts in place, while a roguelike run starts over from level 1.
    if (!run.IsRoguelike()) return run.transition.RestartLevel();
    run.roguelike.StartNewRoguelikeRun();
    run.transition.BeginLevelTransition(1, false, false);
}

} // namespace Wexmoral::TwoD
