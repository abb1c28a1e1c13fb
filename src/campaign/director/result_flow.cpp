/*
 * Holds the result state of a level from its first prompt to the choice of what follows. Show
 * enters the state and arms the input, UpdateInput turns a press and its release into
 * HandleResultPrimary, and that method branches on the kind of result. The optional input doubles
 * as the guard: it is cleared before acting, so one prompt leads to one action. The demo card is
 * the exception, as it is accepted without awaited input.
 */
#include "campaign/director/result_flow.h"

#include "campaign/director/campaign_run.h"
#include "campaign/director/solo_input.h"
#include "campaign/screens/campaign_result_presentation.h"
#include "core/progress/campaign_progress_service.h"
#include "core/progress/roguelike_run_config.h"
#include "core/session/game_config.h"
#include "engine/scene/time.h"
#include "feel/time/gameplay_time_controller.h"

namespace Wexmoral::TwoD {

bool ResultFlow::IsShowing(ResultKind shown) const {
    // The kind outlives its result, so it counts only while the flow state is Result.
    return run.FlowState() == CampaignFlowState::Result && kind == shown;
}

void ResultFlow::Show(ResultKind shown, bool unlocksVersus) {
    if (run.IsLeaving() || !run.SetFlowState(CampaignFlowState::Result)) return;
    kind = shown;
    multiplayerUnlockReturnPending = unlocksVersus;
    run.screens.HideCards();
    run.screens.SetTopActionButtonsVisible(false);
    run.actors.EnterResultMotionState();
    GameplayTimeController2D::ForceNormal();
    // Presses count from the next frame on: a result shown in frame 100 ignores the press that may
    // have ended the level in that frame and accepts one from frame 101.
    input = AwaitedInput{Time::Frame() + 1};
    ShowPrompt(true);
}

void ResultFlow::ShowDemoCompletion() {
    if (run.FlowState() != CampaignFlowState::Result || run.ending.IsFaceRewardPending()) return;
    ClearInput();
    kind = ResultKind::DemoComplete;
    run.screens.SetTopActionButtonsVisible(false);
    run.screens.Ui().ShowResult(kind, run.loader.CurrentLevel());
}

void ResultFlow::ShowPrompt(bool animate) {
    const bool failure = kind == ResultKind::Failure || kind == ResultKind::RoguelikeFailure;
    // Reads through input without a test, so it may be called only while input is awaited.
    run.screens.ShowResultPrompt(failure, animate, input->continueTime.has_value());
}

void ResultFlow::UpdateInput() {
    // The press starts the prompt's exit, and the flow goes on once that time is over and nothing
    // is held. If the exit took 0.5 s, a press at 10.0 released at 10.2 would continue at 10.5,
    // and one released at 11.0 at 11.0. Unscaled time keeps this independent of slow motion and
    // pauses.
    if (input->continueTime) {
        if (!SoloInput::AnyHeld() && Time::UnscaledNow() >= *input->continueTime) HandleResultPrimary();
    } else if (Time::Frame() >= input->acceptFrame && SoloInput::FindPressed()) {
        input->continueTime = Time::UnscaledNow() + CampaignResultPresentation2D::ExitDuration;
        run.screens.DismissPrompt();
    }
}

void ResultFlow::ClearInput() {
    if (std::exchange(input, std::nullopt)) run.screens.HidePrompt();
}

bool ResultFlow::AcceptsActions() const {
    return run.FlowState() == CampaignFlowState::Result && !run.ending.IsFaceRewardPending() &&
           (IsAwaitingInput() || kind == ResultKind::DemoComplete);
}

void ResultFlow::HandleResultPrimary() {
    if (!AcceptsActions()) return;
    ClearInput();
    const int nextLevel = run.loader.CurrentLevel() + 1;
    // The versus unlock goes before the kind of result. The next level is marked as reached here
    // because this path never starts it.
    if (std::exchange(multiplayerUnlockReturnPending, false)) {
        Core::CampaignProgressService::MarkLevelReached(run.Chapter(), nextLevel);
        Core::GameConfig::SetShowMultiplayerUnlockOnMainMenu(true);
        return run.exit.ReturnToMainMenu();
    }

    switch (kind) {
        case ResultKind::DemoComplete: return run.exit.ReturnToMainMenu();
        case ResultKind::CampaignClear: return run.ending.ConfirmCampaignClear();
        case ResultKind::Failure: return run.transition.RestartLevel();
        case ResultKind::RoguelikeFailure:
        case ResultKind::RoguelikeClear:
            run.roguelike.StartNewRoguelikeRun();
            return run.transition.BeginLevelTransition(1, false, false);
        case ResultKind::RoguelikeSuccess: {
            // The stage is capped: after MaxStage the same number comes up again.
            const int nextStage = std::min(run.loader.CurrentLevel() + 1, Core::RoguelikeRunConfig::MaxStage);
            Core::RoguelikeRunConfig::SetCurrentStage(nextStage);
            return run.transition.BeginLevelTransition(nextStage, false, true);
        }
        default:
            // A portrait preview build stops here, and offers the levels it shows.
            if (run.IsAtPortraitPreviewEnd()) return run.exit.ReturnToLevelSelect();
            return run.transition.BeginLevelTransition(nextLevel, run.loader.TracksProgress(), true);
    }
}

void ResultFlow::HandleResultSecondary() {
    if (!AcceptsActions()) return;
    // These results offer one way on, so both buttons take it.
    if (multiplayerUnlockReturnPending || kind == ResultKind::DemoComplete || kind == ResultKind::CampaignClear) {
        return HandleResultPrimary();
    }
    if (run.IsRoguelike()) return run.exit.ReturnToMainMenu();
    run.exit.ReturnToLevelSelect();
}

} // namespace Wexmoral::TwoD
