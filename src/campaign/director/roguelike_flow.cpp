/*
 * Puts an upgrade pick in front of a roguelike stage and fits the run's gains to the player.
 * BeginRoguelikeUpgrade halts the stage and shows the picker, whose callback lands in
 * SelectRoguelikeUpgrade; that either offers the next pick or lifts the pause and lets the start
 * gate complete the level start. The run's stage, picks and stats live in RoguelikeRunConfig, so
 * this class keeps nothing but the picker.
 */
#include "campaign/director/roguelike_flow.h"

#include "campaign/director/campaign_run.h"
#include "campaign/screens/roguelike_upgrade_ui.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/attachments/powerup_spawner.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/weapon/weapon.h"
#include "core/session/game_config.h"
#include "feel/time/gameplay_time_controller.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::TwoD {

namespace Run = Core::RoguelikeRunConfig;

bool RoguelikeFlow::IsRoguelike() {
    return Core::GameConfig::Mode() == Core::GameMode::Roguelike;
}

void RoguelikeFlow::CreatePicker(UiRect& safeAreaRoot) {
    picker =
        RoguelikeUpgradeUi2D::Create(safeAreaRoot, run.screens.Callback(*this, &RoguelikeFlow::SelectRoguelikeUpgrade),
                                     run.screens.Callback(run.exit, &SceneExit::ReturnToMainMenu));
}

bool RoguelikeFlow::PickerVisible() const {
    return picker && picker->IsVisible();
}

bool RoguelikeFlow::IsUpgradeDue() const {
    return IsRoguelike() && Run::IsActive() && !Run::HasUpgradeForCurrentStage();
}

void RoguelikeFlow::BeginRoguelikeUpgrade() {
    // The state change comes last in the test, so the flow does not enter Upgrade when no pick is
    // due or there is no picker to leave it with.
    if (!IsUpgradeDue() || !picker || !run.SetFlowState(CampaignFlowState::Upgrade)) return;
    run.stage.powerupSpawner->StopSpawning();
    run.actors.SetCampaignLevelReady(false);
    run.screens.SetTopActionButtonsVisible(false);
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::Upgrade, true);
    picker->Show(run.loader.Record().number, Run::GetUpgradeChoices());
    run.screens.UpdateHud();
}

void RoguelikeFlow::SelectRoguelikeUpgrade(const Core::RoguelikeUpgradeChoice& choice) {
    // A callback can arrive after the scene has moved on. It must not spend a pick then, nor
    // complete the start of another level.
    if (!IsRoguelike() || !Run::IsActive() || run.IsLeaving() || run.transition.InProgress()) return;
    if (run.FlowState() != CampaignFlowState::Upgrade || !PickerVisible()) return;
    // A rejected choice changes nothing on the player. If the pick is still owed, the code below
    // shows the picker again with choices asked for anew.
    const bool accepted = Run::TryApplyUpgrade(choice);
    if (accepted) ApplyRoguelikePlayerBonuses(true);
    if (!accepted) Log::Error("[CampaignManager2D] Rejected a stale roguelike upgrade choice.");
    // A run that owes more than one pick takes them one after another. With none owed any more, the stage goes on.
    if (IsUpgradeDue()) {
        run.screens.UpdateHud();
        return picker->Show(Run::CurrentStage(), Run::GetUpgradeChoices());
    }
    picker->HideImmediate();
    // The pause must end before the start gate takes over, or the stage would begin with the
    // Upgrade reason still set.
    GameplayTimeController2D::SetPaused(GameplayPauseReason2D::Upgrade, false);
    run.screens.UpdateHud();
    run.startGate.CompleteLevelStart();
}

void RoguelikeFlow::ApplyRoguelikePlayerBonuses(bool refillHealth) {
    GunPlayer2D* player = run.actors.Player();
    if (!IsRoguelike() || !player) return;
    PowerupInventory2D& inventory = *player->Object().Get<PowerupInventory2D>();
    // The inventory is reset before the run's loadout is applied, so calling this after each pick
    // rebuilds the attachments from the run instead of adding to the earlier ones.
    inventory.ResetForRound();
    inventory.SetPowerupPickupEnabled(false);
    inventory.ApplyRoguelikeLoadout();
    player->Weapon().ConfigureProgressionBonuses(Run::BulletSpeedMultiplier(), Run::RecoilMultiplier(),
                                                 Run::FireCooldownMultiplier(), Run::DamageBonus(),
                                                 Run::ProjectileScaleMultiplier(), Run::RicochetChance());
    player->Health().ConfigureShieldRechargeMultiplier(Run::ShieldRechargeMultiplier());
    player->Health().ConfigureMaxHealth(Run::MaxHealth(), refillHealth);
}

std::string RoguelikeFlow::RoguelikeHudStatus() const {
    if (!IsRoguelike()) return {};
    const GunPlayer2D* player = run.actors.Player();
    // Before the player exists the line shows full health, for example 5 of 5 when the run's
    // maximum is 5.
    const int health = player ? player->Health().CurrentHealth() : Run::MaxHealth();
    const int maxHealth = player ? player->Health().MaxHealth() : Run::MaxHealth();
    return UI::GameLocalization::Format("rogue.progress", Run::UpgradeCount(), Run::MaxSelections, health, maxHealth);
}

void RoguelikeFlow::StartNewRoguelikeRun() {
    // This resets the run but loads nothing. PauseFlow and ResultFlow follow it with a transition
    // to level 1.
    Run::StartNewRun(0);
    run.startGate.ResetRunInputIdentity();
}

} // namespace Wexmoral::TwoD
