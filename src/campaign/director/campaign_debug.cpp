/*
 * Drives the running level through the members of the campaign's run, and only while the debug
 * switch is on. Jumps to a level close the loadout and share one load; winning a level defeats its
 * enemies and leaves the judging to the outcome. The repulsor range is the one setting kept here,
 * and `ApplyTo` hands it to a player's weapon.
 */
#include "campaign/director/campaign_debug.h"

#include "campaign/director/campaign_run.h"
#include "campaign/director/level_actors.h"
#include "campaign/screens/campaign_runtime_ui.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/visuals/player_face_visual.h"
#include "combat/weapon/weapon.h"
#include "core/settings/scopes.h"
#include "feel/time/slow_motion.h"

namespace Wexmoral::TwoD {
namespace {

using Core::RuntimeDebugPolicy::Enabled;

/// Closer than this, a hit has no direction of its own.
constexpr float SameSpotDistance = 0.01f;

} // namespace

bool CampaignDebug::RepulsorRangeVisible() const {
    return repulsorRangeVisible && Enabled();
}

void CampaignDebug::GoToLevel(int level) {
    if (!Enabled()) return;
    run.loadout.CloseForDebug();
    LoadWithoutProgress(Clamp(level, 1, run.MaxLevel()));
}

void CampaignDebug::ReloadCurrentLevel() {
    if (!Enabled()) return;
    run.loadout.CloseForDebug();
    LoadWithoutProgress(run.loader.CurrentLevel());
}

// Time goes back to normal before the load, so slow motion from the abandoned level does not carry
// over. The false tells the loader not to track progress, and the start is completed only for a
// level that did load.
void CampaignDebug::LoadWithoutProgress(int level) {
    SlowMotion2D::ResetToNormal();
    if (run.loader.LoadLevel(level, false)) run.startGate.CompleteLevelStart();
}

void CampaignDebug::NextLevel() {
    using enum CampaignFlowState;
    const CampaignFlowState state = run.FlowState();
    GunPlayer2D* player = run.actors.Player();
    if (!Enabled() || run.IsLeaving() || run.outcome.IsLevelEnding() || run.outcome.IsPending() ||
        run.transition.InProgress() || run.intro.IsActive() || !IsAlive(player) || state == Loading ||
        state == Result || state == Upgrade) {
        return;
    }
    run.loadout.CloseForDebug();
    // The state changes before anything is stopped, so a refusal leaves the start gate and the
    // held input as they were.
    if (!run.SetFlowState(Playing)) return;
    run.startGate.Stop();
    run.CancelHeldInput();
    // Set before the enemies fall, so whatever their defeat brings about finds the player already
    // invincible.
    player->Health().SetInvincible(true);

    const Vec2 from = player->Object().Position();
    for (GunPlayer2D* enemy : run.actors.Enemies()) {
        if (!IsAlive(enemy)) continue;
        const Vec2 away = enemy->Object().Position() - from;
        // The hit points from the player to the enemy: from (2, 0) to (5, 4) the offset (3, 4)
        // becomes (0.6, 0.8). Fighters on nearly the same spot give no usable offset to normalise,
        // so the hit goes right.
        enemy->Health().DefeatForDebug(away.Length() < SameSpotDistance ? Vec2::Right : away.Normalized());
    }
    run.outcome.ScheduleOutcomeResolution();
}

void CampaignDebug::GivePowerup(PowerupType2D type) {
    GunPlayer2D* player = run.actors.Player();
    if (!Enabled() || run.clones.IsRevealing() || run.ending.IsFaceRewardPending() || !player) return;
    player->Object().Get<PowerupInventory2D>()->ApplyDebugPowerup(type);
}

void CampaignDebug::DamagePlayer() {
    GunPlayer2D* player = run.actors.Player();
    if (!Enabled() || run.clones.IsRevealing() || run.ending.IsFaceRewardPending() || run.outcome.IsLevelEnding() ||
        run.outcome.IsPending() || !IsAlive(player)) {
        return;
    }
    player->Health().TakeDamage(1, Vec2::Right);
}

// Without a player the choice is still stored, and `ApplyTo` passes it on to one that is set up
// later.
void CampaignDebug::SetRepulsorRangeVisible(bool visible) {
    repulsorRangeVisible = visible && Enabled();
    if (GunPlayer2D* player = run.actors.Player()) ApplyTo(*player);
}

void CampaignDebug::ApplyTo(GunPlayer2D& player) const {
    player.Weapon().SetRepulsorDebugRangeVisible(RepulsorRangeVisible());
}

void CampaignDebug::RefreshLoadoutUi() {
    if (!Enabled()) return;
    if (GunPlayer2D* player = run.actors.Player()) {
        if (auto* face = player->Object().GetInChildren<PlayerFaceVisual2D>()) face->RefreshFromConfig();
    }
    const bool available = run.loadout.IsAvailable();
    run.screens.Ui().SetCampaignLoadoutAvailable(available);
    run.screens.SetLoadoutButtonVisible(available && IsLoadoutButtonAllowed());
}

bool CampaignDebug::IsLoadoutButtonAllowed() const {
    return !run.outcome.IsLevelEnding() && !run.transition.InProgress() && !run.loadout.IsOpen() &&
           !run.ending.IsFaceRewardPending() && !run.result.IsAwaitingInput() && !run.outcome.IsPending() &&
           !run.screens.Ui().PauseVisible();
}

} // namespace Wexmoral::TwoD
