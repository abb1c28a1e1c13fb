/*
 * Hides the arena frame and shrinks the guns while the start gate's pause holds, then reveals them
 * in turn on unscaled time, so that the pause does not stall it. Begin stores each gun's full
 * scale before shrinking it, and Finish puts those scales, the frame and the HUD back, both when
 * the routine runs out and when Cancel cuts it short. Only a completed routine goes on to
 * CompleteLevelStart.
 */
#include "campaign/director/first_level_intro.h"

#include "arena/maps/arena_map_manager.h"
#include "campaign/director/campaign_run.h"
#include "campaign/director/unscaled_sweep.h"
#include "combat/debug/game_feel_debug.h"
#include "combat/fighter/gun_player.h"
#include "feel/time/gameplay_time_controller.h"
#include "ui/foundation/scene_transition.h"

namespace Wexmoral::TwoD {
namespace {

// Unscaled seconds.
constexpr float FirstIntroBackdropFadeDuration = 0.9f;
constexpr float FirstIntroFrameDrawDuration = 1.2f;
constexpr float FirstIntroGunAppearDuration = 0.48f;
constexpr float FirstIntroGunGapDuration = 0.12f;

// Also the floor of the pop-in, whose curve starts from zero.
constexpr float HiddenScale = 0.01f;
constexpr float PopOvershoot = 1.45f;

} // namespace

void FirstLevelIntro::Begin() {
    active = true;
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::StartGate, true);
    run.screens.Ui().SetHudVisible(false, false);
    GameFeelDebug2D::SetPresentationVisible(false, false);
    run.stage.mapManager->SetArenaFrameIntroReveal(0);
    for (const GunPlayer2D* gun : run.actors.All()) {
        SceneObject& object = gun->Object();
        actors.push_back({object, object.LocalScale()});
        object.SetLocalScale(object.LocalScale() * HiddenScale);
    }
    routine = run.director.StartRoutine(Play());
}

Routine FirstLevelIntro::Play() {
    co_await LiftBackdrop();

    Routine drawFrame = SweepUnscaled(FirstIntroFrameDrawDuration,
                                      [this](float t) { run.stage.mapManager->SetArenaFrameIntroReveal(t); });
    co_await drawFrame;

    // All() lists the player first and the enemies in spawn order, so actors[2] belongs to
    // enemies[1] of the record. An enemy that copies the player's loadout gets no pop-in and stays
    // tiny until Finish.
    for (std::size_t i = 0; i < actors.size(); ++i) {
        const bool isPlayer = i == 0;
        if (!isPlayer && run.loader.Record().enemies[i - 1].CopiesPlayerLoadout()) continue;
        co_await AnimateFirstIntroActor(actors[i]);
        if (isPlayer) co_await RealSeconds(FirstIntroGunGapDuration);
    }
    Finish(true);
    run.startGate.CompleteLevelStart();
}

Routine FirstLevelIntro::LiftBackdrop() {
    // Either the entry fade is already covering the screen or the curtain must be dropped at once;
    // the same cover is lifted below.
    const bool fadeIsHeld = run.EntryFade() && run.EntryFade()->HeldForFirstCampaignIntro();
    if (!fadeIsHeld) run.transition.Curtain().SetImmediate(true);
    co_await NextFrame();
    if (fadeIsHeld) {
        co_await run.EntryFade()->ReleaseFirstCampaignIntro(FirstIntroBackdropFadeDuration);
    } else {
        co_await run.transition.Curtain().Fade(false, FirstIntroBackdropFadeDuration);
    }
}

Routine FirstLevelIntro::AnimateFirstIntroActor(Actor actor) {
    // A gun that is gone ends its turn at once, and the next one pops in.
    const double start = Time::UnscaledNow();
    // The last pass runs with progress clamped to 1, so the overshoot has settled before the loop
    // ends.
    for (float progress = 0; progress < 1 && actor.object;) {
        progress = Clamp01(Time::UnscaledSince(start) / FirstIntroGunAppearDuration);
        const float scale = std::max(HiddenScale, Evaluate(Ease::OutBack, progress, PopOvershoot));
        actor.object->SetLocalScale(actor.fullScale * scale);
        co_await NextFrame();
    }
}

void FirstLevelIntro::Finish(bool animateHud) {
    active = false;
    for (const Actor& actor : std::exchange(actors, {})) {
        if (actor.object) actor.object->SetLocalScale(actor.fullScale);
    }
    if (run.stage.mapManager) run.stage.mapManager->SetArenaFrameIntroReveal(1);
    run.screens.Ui().SetHudVisible(true, animateHud);
    GameFeelDebug2D::SetPresentationVisible(true, animateHud);
}

void FirstLevelIntro::Cancel() {
    if (!active) return;
    // Stopped before Finish empties the list that the routine indexes.
    routine.Stop();
    run.DropEntryFade();
    Finish(false);
}

} // namespace Wexmoral::TwoD
