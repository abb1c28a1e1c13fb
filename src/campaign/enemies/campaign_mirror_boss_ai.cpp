/*
 * Runs a boss that fights with a player's gun, leaving the decisions to a duelist. Configure
 * creates the duelist and resets the fighter, and each update then lets it think or drops its
 * shot. Readiness, suppression, both kinds of pause and the enabled state meet in ApplyFiringGate,
 * so a change to one of them has to be followed by that call. Plans are dropped separately, since
 * closing the gate only stops the gun.
 */
#include "campaign/enemies/campaign_mirror_boss_ai.h"

#include <set>

#include "campaign/enemies/duelist/mirror_duelist.h"
#include "campaign/enemies/duelist/sage.h"
#include "combat/attachments/attachment_collider_profiles.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/fighter/player_input.h"
#include "combat/weapon/weapon.h"
#include "engine/platform/application.h"
#include "engine/scene/time.h"
#include "feel/time/gameplay_time_controller.h"

namespace Wexmoral::TwoD {
namespace {

constexpr std::size_t VisibleSlotCount = 3;
constexpr float ClearAlpha = 0.01f;

/// Logs what is wrong with one that is not.
bool IsValidLoadout(std::span<const PowerupType2D> attachments) {
    // An empty list passes and leaves the boss without attachments.
    if (attachments.size() > VisibleSlotCount) {
        Log::Error("[CampaignMirrorBossAI2D] Initial attachments must contain zero to three entries.");
        return false;
    }
    std::set<AttachmentSlot2D> taken;
    for (const PowerupType2D type : attachments) {
        const auto profile = AttachmentColliderProfiles2D::TryGet(type);
        if (!profile) {
            Log::Error("[CampaignMirrorBossAI2D] Unknown attachment '{}'.", static_cast<int>(type));
            return false;
        }
        // Inserting a slot a second time fails, so two optics are refused, while an optic and a
        // magazine pass. The overbarrel slot is refused outright.
        if (profile->slot == AttachmentSlot2D::Overbarrel || !taken.insert(profile->slot).second) {
            Log::Error("[CampaignMirrorBossAI2D] Initial loadout needs one attachment per visible slot.");
            return false;
        }
    }
    return true;
}

/// One hit point behind one recharging shield, as the player has.
void ConfigureHealth(Health2D& health) {
    health.ConfigureLethalDamageDelay({});
    health.ConfigureMaxHealth(1, true);
    health.ConfigureShieldRechargeMultiplier(1);
    health.ConfigureShield(true, false, true);
}

void Equip(PowerupInventory2D& inventory, std::span<const PowerupType2D> attachments, bool allowPickups) {
    inventory.SetCanReceivePowerups(true);
    // Reset before fitting, so nothing from an earlier round stays mounted. A refused loadout
    // leaves the boss bare, but pickups are still set as asked.
    inventory.ResetForRound();
    inventory.SetPowerupPickupEnabled(allowPickups);
    if (IsValidLoadout(attachments)) inventory.ApplyInitialCampaignLoadout(attachments);
}

} // namespace

CampaignMirrorBossAI2D::CampaignMirrorBossAI2D() = default;
CampaignMirrorBossAI2D::~CampaignMirrorBossAI2D() = default;

void CampaignMirrorBossAI2D::Configure(GunPlayer2D* targetPlayer, std::span<const PowerupType2D> initialAttachments,
                                       bool allowPowerupPickups, int playerIndex, int teamId, Color identityColor,
                                       bool sage) {
    GunPlayer2D& gun = Gun();
    if (sage) {
        // Replacing the duelist also discards the plan and target of the previous one, so the
        // target is set afresh below.
        duelist = std::make_unique<Sage>(gun);
    } else {
        duelist = std::make_unique<MirrorDuelist>(gun);
    }
    duelist->SetTarget(targetPlayer);
    gameplayReady = true;
    firingSuppressed = false;

    Object().Get<PlayerInput>()->SetEnabled(false);
    gun.Weapon().ResetRuntimeCombatState();
    // An index of 0 or less and a colour with an alpha of 0.01 or less both mean that the boss's
    // own value is used.
    gun.Initialize(playerIndex > 0 ? playerIndex : BossPlayerIndex,
                   identityColor.a > ClearAlpha ? identityColor : IdentityColor, teamId);
    gun.SetControlLocked(true);
    gun.ConfigureDefaultPlayerColliderProfile();
    // Has to follow SetTarget, as the target is read back from the duelist. Without one the boss
    // keeps its facing.
    FaceTarget();
    ConfigureHealth(gun.Health());
    Equip(*Object().Get<PowerupInventory2D>(), initialAttachments, allowPowerupPickups);
    // Comes last and replaces the lock set above, opening the gun only if nothing else holds it
    // shut.
    ApplyFiringGate();
}

void CampaignMirrorBossAI2D::SetGameplayReady(bool ready) {
    gameplayReady = ready;
    if (!ready) CancelPendingShot();
    Gun().SetControlLocked(true);
    // The boss cannot be hurt while it is not ready, so it takes no damage before it may fight
    // back.
    Gun().Health().SetInvincible(!ready);
    ApplyFiringGate();
    // The clocks restart when play opens, so time spent waiting does not count towards the first
    // decision.
    if (ready && duelist) duelist->RestartClocks();
}

void CampaignMirrorBossAI2D::SetFiringSuppressed(bool suppressed) {
    firingSuppressed = suppressed;
    if (suppressed) CancelPendingShot();
    ApplyFiringGate();
}

void CampaignMirrorBossAI2D::CancelPendingShot() {
    if (duelist) duelist->ClearPlan();
}

void CampaignMirrorBossAI2D::SetTournamentTarget(GunPlayer2D* targetPlayer, bool refreshSpawnFacing) {
    // The same target again changes nothing and keeps a planned shot, unless a new facing is asked
    // for.
    if (!duelist || (targetPlayer == CombatTarget() && !refreshSpawnFacing)) return;
    duelist->SetTarget(targetPlayer);
    DropShot();
    if (refreshSpawnFacing) FaceTarget();
}

GunPlayer2D* CampaignMirrorBossAI2D::CombatTarget() const {
    return duelist ? duelist->Target() : nullptr;
}

bool CampaignMirrorBossAI2D::HasPendingChargedShot() const {
    return duelist && duelist->HasPlan();
}

bool CampaignMirrorBossAI2D::CanThink() const {
    // A target can only come from a duelist, so a true answer also means that there is one, which
    // OnUpdate relies on.
    const GunPlayer2D* target = CombatTarget();
    return target && !target->Health().IsDead() && !Gun().Health().IsDead() && gameplayReady && !firingSuppressed &&
           Time::Scale() > 0;
}

float CampaignMirrorBossAI2D::ActiveDecisionInterval() const {
    return duelist ? duelist->DecisionInterval() : 0;
}

void CampaignMirrorBossAI2D::OnCreate() {
    GameplayTimeController2D::PendingAttacksCancelled.Connect(*this, [this] { CancelPendingShot(); });
    // The application's pause is remembered apart from the time scale, so the end of one does not
    // open the gate while the other lasts.
    Application::Get().pauseChanged.Connect(*this, [this](bool paused) {
        pausedByApplication = paused;
        if (paused) CancelPendingShot();
        ApplyFiringGate();
    });
}

void CampaignMirrorBossAI2D::OnEnable() {
    // Before Configure there is no duelist, and the gate is left as it is.
    if (duelist) ApplyFiringGate();
}

void CampaignMirrorBossAI2D::OnUpdate() {
    // Time scale sends no signal here, so it is compared with the last noted state, and the gate
    // is set again only when that changes.
    if (pausedByTimeScale != (Time::Scale() <= 0)) ApplyFiringGate();
    if (CanThink() && !Gun().Weapon().IsMagazineReloading()) {
        duelist->Think();
    } else {
        // Runs on every update in which the boss may not think, a reload included, so no charge is
        // carried across it.
        DropShot();
    }
}

void CampaignMirrorBossAI2D::OnDisable() {
    DropShot();
    // Blocked directly, whatever the other conditions say; OnEnable works the gate out again.
    Gun().Weapon().SetFiringSuppressed(true);
}

GunPlayer2D& CampaignMirrorBossAI2D::Gun() const {
    return *Object().Get<GunPlayer2D>();
}

void CampaignMirrorBossAI2D::FaceTarget() {
    if (const GunPlayer2D* target = CombatTarget())
        Gun().SetVisualMirrored(target->Object().Position().x < Object().Position().x);
}

void CampaignMirrorBossAI2D::DropShot() {
    // Clearing the plan alone would leave the virtual trigger held, so both are let go.
    CancelPendingShot();
    Gun().CancelVirtualFire();
}

void CampaignMirrorBossAI2D::ApplyFiringGate() {
    // Noted here, so that a gate shut during a pause opens even if the pause ends before the next update.
    pausedByTimeScale = Time::Scale() <= 0;
    // Any one of the five reasons is enough to lock, so lifting suppression during a pause keeps
    // the gun shut.
    const bool locked =
        !gameplayReady || firingSuppressed || pausedByApplication || pausedByTimeScale || !IsActiveAndEnabled();
    if (locked) Gun().CancelVirtualFire();
    Gun().SetControlLocked(locked);
    Gun().Weapon().SetFiringSuppressed(locked);
}

} // namespace Wexmoral::TwoD
