/*
 * Stages the entrance of the enemies that copy the player's loadout. `Defer` collects and veils
 * them, `RefreshCloneLoadouts` dresses them anew and veils them again, and `BeginReveal` starts
 * the routine that unveils them, plays the flight and hands over to the start gate.
 * `playedForLevel` keeps a retry of the same level from repeating it.
 */
#include "campaign/director/clone_presenter.h"

#include "campaign/director/campaign_clone_reveal.h"
#include "campaign/director/campaign_run.h"
#include "campaign/director/sprite_veil.h"
#include "campaign/director/unscaled_sweep.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/fighter/gun_player.h"
#include "combat/visuals/player_face_visual.h"
#include "combat/visuals/player_visual.h"
#include "combat/weapon/weapon.h"
#include "core/appearance/player_cosmetic_config.h"
#include "feel/time/gameplay_time_controller.h"
#include "feel/time/slow_motion.h"

namespace Wexmoral::TwoD {

// Empty slots are left out, so a position in the result does not tell the slot: with just an optic
// mounted, the list holds that one entry.
std::vector<PowerupType2D> CopyMountedLoadout(const GunPlayer2D& gun) {
    using enum AttachmentSlot2D;
    std::vector<PowerupType2D> mounted;
    for (const AttachmentSlot2D slot : {Underbarrel, Optic, Magazine}) {
        if (const auto type = gun.Object().Get<PowerupInventory2D>()->GetMountedPowerup(slot)) mounted.push_back(*type);
    }
    return mounted;
}

bool ClonePresenter::NeedsCloneReveal(const CampaignLevel2D& level) const {
    // The flag speaks for the current level alone. With level 5 current and played, 5 gives false,
    // while 6 is still judged by its enemies.
    if (playedForLevel && level.number == run.loader.CurrentLevel()) return false;
    return std::ranges::any_of(level.enemies, &CampaignEnemySpawn2D::CopiesPlayerLoadout);
}

std::vector<GunPlayer2D*> ClonePresenter::Clones() const {
    const auto& enemies = run.actors.Enemies();
    std::vector<GunPlayer2D*> clones;
    // Spawned enemies and their records are paired by index, so a lost enemy must leave a null
    // entry rather than shift the rest.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (enemies[i] && run.loader.Record().enemies[i].CopiesPlayerLoadout()) clones.push_back(enemies[i]);
    }
    return clones;
}

void ClonePresenter::PrepareLevel(bool levelChanged) {
    routine.Stop();
    if (levelChanged) playedForLevel = false;
}

void ClonePresenter::Defer(GunPlayer2D& clone) {
    deferred.emplace_back(clone);
    SpriteVeil::SetHidden(clone.Object(), true);
}

void ClonePresenter::SetDeferredHidden(bool hidden) const {
    for (const GunPlayer2D* clone : deferred) {
        if (clone) SpriteVeil::SetHidden(clone->Object(), hidden);
    }
}

void ClonePresenter::RefreshCloneLoadouts() {
    // Unveiled meanwhile, or a sprite that is taken off now would come back with the others.
    SetDeferredHidden(false);
    for (GunPlayer2D* clone : Clones()) {
        SceneObject& object = clone->Object();
        clone->Weapon().ResetRuntimeCombatState();
        PowerupInventory2D& inventory = *object.Get<PowerupInventory2D>();
        inventory.ResetForRound();
        inventory.SetPowerupPickupEnabled(run.loader.Record().allowPowerupPickups);
        inventory.ApplyInitialCampaignLoadout(CopyMountedLoadout(*run.actors.Player()));
        object.Get<PlayerVisual2D>()->ClearTransientFeedback();
        object.GetOrAdd<PlayerFaceVisual2D>().Configure(Core::PlayerCosmeticConfig::SelectedFace(), false);
    }
    SetDeferredHidden(true);
}

void ClonePresenter::BeginReveal() {
    run.SetFlowState(CampaignFlowState::Loading);
    run.CancelHeldInput();
    SlowMotion2D::ResetToNormal();
    // The pause is not lifted here: the flight runs on unscaled time and reaches the start gate
    // with the pause still set.
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::StartGate, true);
    routine = run.director.StartRoutine(PlayCloneReveal());
}

Routine ClonePresenter::PlayCloneReveal() {
    while (run.EntryFade()) co_await NextFrame();
    SetDeferredHidden(false);
    deferred.clear();

    // The sampler refers to `reveal`, which therefore has to outlive `flight`; both stay in this
    // coroutine's frame until the sweep is done.
    CampaignCloneReveal2D reveal(*run.actors.Player(), Clones());
    Routine flight = SweepUnscaled(CampaignCloneReveal2D::Duration, [&reveal](float t) { reveal.Sample(t); });
    co_await flight;
    // Set after the full flight, so a reveal that was stopped can play again.
    playedForLevel = true;
    run.startGate.BeginWaitingForStart();
}

void ClonePresenter::Cancel() {
    routine.Stop();
    SetDeferredHidden(false);
    deferred.clear();
}

} // namespace Wexmoral::TwoD
