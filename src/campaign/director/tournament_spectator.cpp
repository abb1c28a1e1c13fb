/*
 * Turns a player's elimination into an offer to retry: Begin takes effect once and shows the hint,
 * UpdateRetryInput waits for a press, and the restart goes through the run's transition. Clear
 * ends the state.
 */
#include "campaign/director/tournament_spectator.h"

#include "campaign/director/campaign_run.h"
#include "campaign/director/solo_input.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

void TournamentSpectator::Begin() {
    if (eliminated || run.IsLeaving() || run.transition.InProgress()) return;
    eliminated = true;
    run.CancelHeldInput();
    run.screens.SetTopActionButtonsVisible(true);
    OfferRetry();
}

void TournamentSpectator::OfferRetry() {
    retryAcceptFrame = Time::Frame() + 1;
    if (!run.screens.Ui().PauseVisible()) run.screens.ShowTournamentRetryHint();
}

void TournamentSpectator::UpdateRetryInput() {
    if (Time::Frame() < retryAcceptFrame || run.screens.Ui().PauseVisible()) return;
    const InputButton* press = SoloInput::FindPressed();
    if (!press) return;
    const Touch* touch = SoloInput::FindParentTouch(*press);
    // A press that belongs to no touch restarts at once; a touch does so only outside the UI.
    if (!touch || !SoloInput::IsStartInputOverUi(touch->position)) RestartEliminatedTournament();
}

void TournamentSpectator::RestartEliminatedTournament() {
    if (run.IsLeaving() || run.transition.InProgress()) return;
    run.CancelPendingLevelFlow();
    run.actors.EnterResultMotionState();
    run.transition.RestartLevel();
}

void TournamentSpectator::Clear() {
    // The prompt is hidden only if the player was out, so a clear at another time leaves other
    // prompts alone.
    if (std::exchange(eliminated, false)) run.screens.HidePrompt();
}

} // namespace Wexmoral::TwoD
