/*
 * Replaces the current level either by a fade, which rebuilds everything under a black curtain, or
 * by a slide, which moves the next map in beside the old one. BeginLevelTransition closes the old
 * level's outcome and screens and chooses between them. A slide uses the preloaded level if it is
 * available and otherwise prepares the map and enemies itself. Both paths clear inProgress before
 * CompleteLevelStart, and inProgress keeps a second transition from starting meanwhile.
 */
#include "campaign/director/level_transition.h"

#include "arena/maps/arena_map_manager.h"
#include "arena/maps/slide_easing.h"
#include "arena/mobile/mobile_touch_controls.h"
#include "campaign/director/campaign_run.h"
#include "campaign/director/gun_readiness.h"
#include "combat/fighter/gun_player.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"
#include "feel/audio/gameplay_audio.h"
#include "feel/effects/screen/arcade_display.h"
#include "feel/time/gameplay_time_controller.h"
#include "feel/time/slow_motion.h"

namespace Wexmoral::TwoD {
namespace {

constexpr float CoverDuration = 0.16f;
constexpr float UncoverDuration = 0.18f;
constexpr float SlideDuration = 2.05f;
constexpr float SlideEasePower = 3.2f;
constexpr float DepartureGlitch = 1;
constexpr float ArrivalGlitch = 0.78f;

// The start pose is taken from the body when the path is created, so a path must be made before
// its gun is first moved.
struct SlidePath {
    SlidePath(GunPlayer2D& mover, Vec2 end, float endRotation)
        : gun(mover),
          from(mover.Body().Position()),
          to(end),
          fromRotation(mover.Body().Rotation()),
          toRotation(endRotation) {}

    void Place(float progress) const {
        // The angle is blended backwards from the target: at progress 0.25 the weight of the
        // starting rotation is 0.75, and at 1 it is 0, which leaves the target. A gun that is gone
        // is skipped.
        if (gun) PlaceGun(*gun, Lerp(from, to, progress), LerpAngle(toRotation, fromRotation, 1 - progress));
    }

    Ref<GunPlayer2D> gun;
    Vec2 from, to;
    float fromRotation, toRotation;
};

} // namespace

void LevelTransition::BeginNextLevelPreload() {
    if (run.IsAtPortraitPreviewEnd()) return;
    preload.Begin(run.loader.CurrentLevel() + 1);
}

// Passing false for the winning player means that a restart fades.
void LevelTransition::RestartLevel() {
    BeginLevelTransition(run.loader.CurrentLevel(), run.loader.TracksProgress(), false);
}

void LevelTransition::BeginLevelTransition(int level, bool trackProgress, bool preserveWinningPlayer) {
    // Requests are dropped, not queued, while leaving, during another transition or while a face
    // reward is pending.
    if (run.IsLeaving() || inProgress || run.ending.IsFaceRewardPending()) return;
    if (!run.SetFlowState(CampaignFlowState::Transitioning)) return;
    inProgress = true;
    run.startGate.BeginTransition();
    // Time runs during the fade, and a shot that is still in flight must not decide the level being left.
    run.outcome.Abandon();
    run.result.ClearInput();
    run.screens.HideCards();
    run.screens.SetTopActionButtonsVisible(false);
    SlowMotion2D::ResetToNormal();
    GameplayTimeController2D::ForceNormal();

    level = Clamp(level, 1, run.MaxLevel());
    // Compared after clamping: asking for level 11 of 10 gives 10 again, which fades because there
    // is no other map to slide to.
    const bool slides = preserveWinningPlayer && level != run.loader.CurrentLevel();
    routine =
        run.director.StartRoutine(slides ? SlideToLevel(level, trackProgress) : FadeToLevel(level, trackProgress));
}

// May interrupt a fade at any point, so it also lifts the pause and the curtain that the stopped
// routine would have lifted.
void LevelTransition::Cancel() {
    preload.Cancel();
    routine.Stop();
    inProgress = false;
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::Transition, false);
    curtain.SetImmediate(false);
}

Routine LevelTransition::FadeToLevel(int level, bool trackProgress) {
    // A rebuild does not use the preloaded level.
    preload.Cancel();
    ArcadeDisplay2D::TriggerMapTransitionBurst(DepartureGlitch);
    co_await curtain.Fade(true, CoverDuration);

    // Paused only once the screen is covered, and held until the curtain is up again, so the new
    // level does not run unseen.
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::Transition, true);
    if (!run.loader.BuildLevel(level, trackProgress)) co_return;
    ArcadeDisplay2D::TriggerMapTransitionBurst(ArrivalGlitch);
    // Gives the new level one frame under the curtain before it is uncovered.
    co_await NextFrame();
    co_await curtain.Fade(false, UncoverDuration);

    inProgress = false;
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::Transition, false);
    run.startGate.CompleteLevelStart();
}

bool LevelTransition::PrepareMapForSlide(int level) {
    // Looked up separately, because the loader's own record is still that of the level being left.
    const CampaignLevel2D record = run.loader.GetLevel(level);
    run.loader.SetMapContext(record);
    if (run.stage.mapManager->PrepareMapForSlideByIndex(record.mapIndex, run.loader.SpawnPoints(),
                                                        ParticipantCount(record))) {
        return true;
    }
    Log::Error("[CampaignManager2D] Failed to prepare map template {} for sliding into level {}.", record.mapIndex,
               level);
    return false;
}

// The map comes first, since the slide distance and the spawn points depend on it. The reset then
// removes the old enemies, and the new ones are adopted at their offset before anything glides.
Routine LevelTransition::SlideToLevel(int level, bool trackProgress) {
    const auto preloaded = preload.Take(level);
    if (!preloaded && !PrepareMapForSlide(level)) co_return run.exit.AbortLevelLoadFailure();
    run.stage.mapManager->BeginPreparedMapSlide();

    LevelActors& actors = run.actors;
    // The winner may have died or gone since the verdict; then a new player is spawned, before the
    // enemies that refer to it.
    const bool keepsPlayer = actors.IsPlayerAlive();
    if (keepsPlayer) {
        actors.Player()->ReleaseFromBunkerForTransition();
        SetCampaignPlayerReady(*actors.Player(), false);
    }
    run.loader.ResetLevelState(level, trackProgress, keepsPlayer);
    if (!keepsPlayer && !run.loader.SpawnFighters([&] { actors.SpawnPlayer(); })) co_return;

    // Enemies are built on the incoming map. With a slide distance of 20, one meant for x = 4
    // stands at 24 and glides back to 4.
    const Vec2 offset{run.stage.mapManager->SlideDistance(), 0};
    if (preloaded) {
        for (GunPlayer2D* enemy : *preloaded) actors.AdoptEnemy(*enemy);
        const auto spawnNext = [&] {
            actors.AdoptEnemy(actors.SpawnEnemy(run.loader.Record(), actors.Enemies().size(), offset));
        };
        // The preload may have finished only some of the enemies. The rest are built one a frame
        // to spread the cost, each taking the list's size as its index.
        while (!actors.HasAllEnemies()) {
            if (!run.loader.SpawnFighters(spawnNext)) co_return;
            co_await NextFrame();
        }
    } else if (!run.loader.SpawnFighters([&] { actors.SpawnEnemies(offset); })) {
        co_return;
    }

    co_await Glide();

    // After the glide, so that a kept player crosses with its old loadout and gets the new one on
    // arrival. It stays frozen through this call.
    actors.ConfigurePlayerForLevel();
    inProgress = false;
    MobileTouchControls2D::RegisterPlayerSpawn(*actors.Player(), actors.Player()->Body().Position());
    run.loader.BeginPickups();
    run.startGate.CompleteLevelStart();
    run.screens.UpdateHud();
}

/// Takes both maps and the enemies one slide distance to the left, and the player to its new spawn.
Routine LevelTransition::Glide() {
    const Ref<ArenaMapManager2D> maps = run.stage.mapManager;
    const Vec2 shift{-maps->SlideDistance(), 0};
    const Ref<SceneObject> spawn = run.loader.SpawnPoints().front();
    std::vector<SlidePath> paths;
    // The spawn point still lies on the incoming map, so it is shifted as well. The player goes
    // there from wherever it stands, while the enemies below keep their place relative to their
    // map.
    paths.emplace_back(*run.actors.Player(), spawn->Position() + shift, spawn->Rotation());
    for (GunPlayer2D* enemy : run.actors.Enemies()) {
        paths.emplace_back(*enemy, enemy->Body().Position() + shift, enemy->Body().Rotation());
    }

    ArcadeDisplay2D::TriggerMapTransitionBurst(DepartureGlitch);
    GameplayAudio2D::PlayMapSlide(Vec2::Zero);
    for (float elapsed = 0; elapsed < SlideDuration;) {
        // Time is added before placing, so the last pass has reached the full duration and leaves
        // the guns at their ends.
        elapsed += Time::Delta();
        const float progress = EaseInOutPower(elapsed / SlideDuration, SlideEasePower);
        maps->SetSlideProgress(progress);
        for (const SlidePath& path : paths) path.Place(progress);
        co_await NextFrame();
    }
    // Called after the final placement, with the spawn points that belong to the map now in view.
    maps->CompleteSlideMap(run.loader.SpawnPoints());
    ArcadeDisplay2D::TriggerMapTransitionBurst(ArrivalGlitch);
}

} // namespace Wexmoral::TwoD
