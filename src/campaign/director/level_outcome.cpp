/*
 * Turns deaths into a verdict and the verdict into a result prompt. A death schedules one
 * resolution for the next frame, which either lets the level go on or sets levelEnding, disarms
 * the guns and shows a win or a loss. While levelEnding is set further deaths are ignored, and
 * PrepareLevel clears it for the next level.
 */
#include "campaign/director/level_outcome.h"

#include "campaign/director/campaign_run.h"
#include "combat/attachments/powerup_spawner.h"
#include "core/progress/campaign_progress_service.h"
#include "core/settings/scopes.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/time/first_kill_focus.h"
#include "feel/time/slow_motion.h"

namespace Wexmoral::TwoD {
namespace {

namespace Progress = Core::CampaignProgressService;

// Unscaled seconds from the verdict to the prompt.
constexpr float WinResultDelay = 0.5175f;
constexpr float LossResultDelay = 0.625f;

/// Winning this level of chapter one opens local versus.
constexpr int VersusUnlockLevel = 2;

// The seconds are a minimum: a first-kill focus that is still running prolongs the wait.
Routine LetTheLastBlowLand(float seconds) {
    co_await RealSeconds(seconds);
    while (FirstKillFocus2D::IsActive()) co_await NextFrame();
}

} // namespace

void LevelOutcome::PrepareLevel() {
    Cancel();
    levelEnding = false;
}

void LevelOutcome::Abandon() {
    Cancel();
    levelEnding = true;
}

// Leaves levelEnding alone, so cancelling by itself does not decide or reopen the level.
void LevelOutcome::Cancel() {
    routine.Stop();
    pending = false;
}

bool LevelOutcome::CountsDeaths() const {
    return run.director.IsActiveAndEnabled() && !levelEnding && !run.IsLeaving();
}

void LevelOutcome::OnPlayerDied() {
    if (!CountsDeaths()) return;
    // In the tournament the others fight on, so watching starts at once instead of a frame later.
    if (run.loader.IsTournamentEncounter()) run.spectator.Begin();
    ScheduleOutcomeResolution();
}

void LevelOutcome::OnEnemyDied(Vec2 position) {
    if (!CountsDeaths()) return;
    GameplayAudio2D::NotifyMusicParticipantDefeated(position);
    ScheduleOutcomeResolution();
}

void LevelOutcome::ScheduleOutcomeResolution() {
    // The exchange lets the first death start the routine; later ones in the same frame find
    // pending set and join it.
    if (!std::exchange(pending, true)) routine = run.director.StartRoutine(ResolveLevelOutcomeAfterFrame());
}

Routine LevelOutcome::ResolveLevelOutcomeAfterFrame() {
    co_await NextFrame();
    // Cleared before judging, so that a later death can schedule again if the level goes on.
    pending = false;

    const bool playerAlive = run.actors.IsPlayerAlive();
    const int enemiesLeft = run.actors.RemainingEnemies();
    if (playerAlive && enemiesLeft > 0) co_return;
    // With the player dead and three enemies left, the tournament continues. When one is left it
    // falls through to a loss. If the player and the last enemy die in the same frame, that is a
    // loss too.
    if (!playerAlive && enemiesLeft > 1 && run.loader.IsTournamentEncounter()) co_return run.spectator.Begin();

    levelEnding = true;
    run.stage.powerupSpawner->StopSpawning();
    run.screens.SetTopActionButtonsVisible(false);
    run.actors.EnterResultMotionState();
    if (playerAlive) {
        co_await AdvanceLevel();
    } else {
        co_await RestartCurrentLevel();
    }
}

Routine LevelOutcome::AdvanceLevel() {
    const int level = run.loader.CurrentLevel();
    const bool isLast = level >= run.MaxLevel();
    const bool tracked = run.loader.TracksProgress();
    // The unlock and a chapter's last win are recorded when the player continues, together with their presentation.
    const bool unlocksVersus = tracked && run.Chapter() == Progress::ChapterOne && level == VersusUnlockLevel &&
                               !Progress::IsLocalMultiplayerUnlocked() && !Core::PortraitPreviewScope::Active();
    // Winning level 3 of 10 records level 4 as reached, before the prompt appears.
    if (tracked && !unlocksVersus && !isLast) Progress::MarkLevelReached(run.Chapter(), level + 1);
    // Starts now so that loading can use the delay and the time spent at the prompt.
    if (!isLast) run.transition.BeginNextLevelPreload();

    co_await LetTheLastBlowLand(WinResultDelay);
    SlowMotion2D::ResetToNormal();
    // The order of the cases matters: the last level of a released campaign shows CampaignClear
    // even when it is also a boss level.
    const ResultKind kind = run.IsRoguelike() ? (isLast ? ResultKind::RoguelikeClear : ResultKind::RoguelikeSuccess)
                            : isLast && run.IsReleasedCampaign() ? ResultKind::CampaignClear
                            : run.loader.Record().IsBossLevel()  ? ResultKind::BossSuccess
                                                                 : ResultKind::Success;
    run.result.Show(kind, unlocksVersus);
}

Routine LevelOutcome::RestartCurrentLevel() {
    // Someone who has watched the tournament end has waited long enough.
    if (!run.spectator.IsEliminated()) co_await LetTheLastBlowLand(LossResultDelay);
    run.result.Show(run.IsRoguelike() ? ResultKind::RoguelikeFailure : ResultKind::Failure);
}

} // namespace Wexmoral::TwoD
