/*
 * Takes the run out of the arena by cleaning up first, setting the flags the menu will read next,
 * and then loading the menu scene. The order matters, because PrepareForSceneExit clears the
 * campaign return flags and would wipe any set before it.
 */
#include "campaign/director/scene_exit.h"

#include "campaign/director/campaign_run.h"
#include "core/progress/roguelike_run_config.h"
#include "core/session/game_config.h"
#include "core/startup/scene_router.h"
#include "feel/time/gameplay_time_controller.h"
#include "feel/time/slow_motion.h"
#include "ui/foundation/scene_transition.h"

namespace Wexmoral::TwoD {

namespace GameConfig = Core::GameConfig;

void SceneExit::ReturnToLevelSelect(int unlockedChapter) {
    if (run.IsLeaving()) return;
    PrepareForSceneExit();
    GameConfig::SetOpenCampaignLevelSelectOnMenu(true);
    // All three flags are written each time, so 3 sets just the chapter three notice and 0 sets
    // none.
    GameConfig::SetShowChapterTwoUnlockOnCampaignSelect(unlockedChapter == 2);
    GameConfig::SetShowChapterThreeUnlockOnCampaignSelect(unlockedChapter == 3);
    GameConfig::SetShowChapterFourUnlockOnCampaignSelect(unlockedChapter == 4);
    Core::SceneRouter::Load(Core::MainMenuSceneName, run.screens.Callback(*this, &SceneExit::Stay));
}

void SceneExit::ReturnToMainMenu() {
    if (run.IsLeaving()) return;
    if (run.IsRoguelike()) Core::RoguelikeRunConfig::Abandon();
    PrepareForSceneExit();
    const auto stay = run.screens.Callback(*this, &SceneExit::Stay);
    if (!GameConfig::ShowMultiplayerUnlockOnMainMenu()) return Core::SceneRouter::Load(Core::MainMenuSceneName, stay);
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::Transition, true);
    UI::SceneTransition::CreateAndStart(Core::MainMenuSceneName).failed.Connect(run.director, stay);
}

void SceneExit::AbortLevelLoadFailure() {
    PrepareForSceneExit();
    run.DropEntryFade();
    // No Stay callback is passed here: without a playable map there is no level to fall back to.
    Core::SceneRouter::Load(Core::MainMenuSceneName);
}

void SceneExit::PrepareForSceneExit() {
    // Leaving is set before the cleanup, so the flows that test IsLeaving stay idle during it.
    run.SetFlowState(CampaignFlowState::Leaving);
    GameConfig::ClearCampaignReturnFlags();
    GameConfig::ResetLocalInputAssignments();
    if (run.spectator.IsEliminated()) run.actors.EnterResultMotionState();
    run.CancelPendingLevelFlow();
    run.screens.HideCards();
    SlowMotion2D::ResetToNormal();
}

/// The menu could not be loaded, so the player gets the level back.
void SceneExit::Stay() {
    if (run.loader.LoadLevel(run.loader.CurrentLevel(), run.loader.TracksProgress()))
        run.startGate.CompleteLevelStart();
}

} // namespace Wexmoral::TwoD
