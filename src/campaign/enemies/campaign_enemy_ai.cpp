/*
 * Configures a fighter as one kind of enemy and passes the engine's events on to the behaviour of
 * that kind. Configure clears the previous setup, prepares the fighter, then builds a body and a
 * behaviour that works on it. Until then there is no behaviour, and the event handlers do nothing
 * with it. Once built, the behaviour gets updates, physics steps and contacts, and is halted when
 * time stops or the component is disabled. Its clocks start only with BeginEncounter, so an
 * opening shot has to be chosen before that.
 */
#include "campaign/enemies/campaign_enemy_ai.h"

#include "campaign/enemies/behaviors/aiming_shooter.h"
#include "campaign/enemies/behaviors/dagger_behavior.h"
#include "campaign/enemies/behaviors/grenade_behavior.h"
#include "campaign/enemies/behaviors/shotgun_shooter.h"
#include "campaign/enemies/bodies/dagger_body.h"
#include "campaign/enemies/bodies/grenade_body.h"
#include "campaign/enemies/bodies/pistol_body.h"
#include "campaign/enemies/bodies/special_weapon_body.h"
#include "combat/attachments/powerup_inventory.h"
#include "combat/fighter/combat_team.h"
#include "combat/fighter/gun_breakable.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/fighter/player_input.h"
#include "combat/visuals/ballistic_elite_visual.h"
#include "combat/weapon/weapon.h"
#include "engine/scene/time.h"
#include "feel/art/special_enemy_weapon_parts.h"
#include "feel/time/gameplay_time_controller.h"

namespace Wexmoral::TwoD {
namespace {

namespace Variants = CampaignEnemyVariants2D;
using enum CampaignEnemyType2D;

constexpr int FirstEnemyPlayerIndex = 100;
constexpr int GreatestHealthOverride = 3;
constexpr float LeastDifficulty = 0.1f;

/// Builds a body into the slot, and keeps its own type for the behaviour.
template <class Body>
Body& Build(std::unique_ptr<EnemyBody>& slot, GunPlayer2D& gun, const EnemyBlueprint& blueprint) {
    // The new body is constructed before the assignment destroys the old one, so the two overlap
    // for a moment. That is why the old body has to be dismantled before this point. The returned
    // reference holds until the slot is filled again.
    slot = std::make_unique<Body>(gun, blueprint);
    return static_cast<Body&>(*slot);
}

} // namespace

bool CampaignEnemyAI2D::UsesRecoilDrivenControlsFor(CampaignEnemyType2D type) {
    return type == TinyPistol || IsSpecialWeapon(type);
}

bool CampaignEnemyAI2D::IsDagger(CampaignEnemyType2D type) {
    return Variants::NormalizeType(type) == Dagger;
}

bool CampaignEnemyAI2D::IsGrenade(CampaignEnemyType2D type) {
    return Variants::NormalizeType(type) == Grenade;
}

bool CampaignEnemyAI2D::IsSpecialWeapon(CampaignEnemyType2D type) {
    return SpecialEnemyWeaponArt2D::IsSupported(type);
}

// Defined here and not in the header, because the unique pointers need the complete body and
// behaviour types, which the header only declares.
CampaignEnemyAI2D::CampaignEnemyAI2D() = default;
CampaignEnemyAI2D::~CampaignEnemyAI2D() = default;

GunPlayer2D& CampaignEnemyAI2D::Gun() const {
    return *Object().Get<GunPlayer2D>();
}

GunPlayer2D* CampaignEnemyAI2D::CombatTarget() const {
    return target;
}

bool CampaignEnemyAI2D::IsDead() const {
    return Gun().Health().IsDead();
}

bool CampaignEnemyAI2D::IsGrenadeFuseActive() const {
    return behavior && behavior->IsFuseActive();
}

// Configuration

void CampaignEnemyAI2D::Configure(CampaignEnemyType2D type, CampaignEnemySize2D size, GunPlayer2D* targetPlayer,
                                  float difficultyScale, EnemyArchetypePtr enemyArchetype, int maxHealthOverride) {
    // Goes first, since everything below builds anew on the same fighter.
    ResetRuntimeConfiguration();
    enemyType = Variants::NormalizeType(type);
    // Takes the type as it was passed in, not the normalized enemyType, so the size still depends
    // on the kind the caller named.
    enemySize = Variants::ResolveSize(type, size);
    target = targetPlayer;
    // A scale of 0 or below becomes 0.1, so Difficulty() is always positive.
    difficulty = std::max(difficultyScale, LeastDifficulty);

    // An override of 5 gives 3 hit points, while 0 or a negative one falls back on the size.
    ConfigureFighter(maxHealthOverride > 0 ? std::min(maxHealthOverride, GreatestHealthOverride)
                                           : Variants::MaxHealth(enemyType, enemySize));
    BuildKind(enemyArchetype && enemyArchetype->EnemyType() == enemyType ? enemyArchetype.get() : nullptr);
    // BuildKind creates a behaviour in each of its branches, so there is one to call here.
    behavior->FaceTarget();
}

void CampaignEnemyAI2D::Configure(CampaignEnemyType2D type, GunPlayer2D* targetPlayer, float difficultyScale,
                                  EnemyArchetypePtr enemyArchetype) {
    Configure(type, Variants::DefaultSizeForType(type), targetPlayer, difficultyScale, std::move(enemyArchetype));
}

void CampaignEnemyAI2D::ResetRuntimeConfiguration() {
    if (auto* marker = Object().Get<BallisticEliteVisual2D>()) marker->ClearMarker();
    Gun().Health().ConfigureLethalDamageDelay({});
    // The behaviour was given a reference to the body, so it goes first. The dismantled body
    // itself stays in its slot until BuildKind replaces it.
    behavior.reset();
    if (body) body->Dismantle();
    immediateOpeningShot = encounterStarted = firingSuppressed = tournamentTargeting = false;
}

void CampaignEnemyAI2D::ConfigureFighter(int maxHealth) {
    GunPlayer2D& gun = Gun();
    // Enemies of one kind share an index, 100 plus the kind's number, so it does not tell two of
    // them apart.
    gun.Initialize(FirstEnemyPlayerIndex + static_cast<int>(enemyType), Variants::ColorForMaxHealth(maxHealth),
                   CombatTeam2D::CampaignEnemyTeamId);
    gun.SetControlLocked(true);
    gun.SetVisualMirrored(true);
    gun.Health().ConfigureMaxHealth(maxHealth, true);
    gun.Health().ConfigureShield(false, false, false);

    // The player's input is switched off, so that the AI alone drives the gun.
    Object().Get<PlayerInput>()->SetEnabled(false);
    Object().Get<PowerupInventory2D>()->SetCanReceivePowerups(false);
    Object().Get<GunBreakable2D>()->ConfigureDeathBreakAudioProfile(
        enemyType == TinyPistol ? GunDeathBreakAudioProfile2D::TinyPistol : GunDeathBreakAudioProfile2D::Default);
}

void CampaignEnemyAI2D::BuildKind(const EnemyArchetype2D* archetype) {
    // The blueprint needs an archetype, so a default one stands in when there is none, while the
    // profile still sees the null. Both locals end with this call, so a body must not keep a
    // reference to the blueprint.
    const EnemyArchetype2D blank;
    const EnemyBlueprint blueprint{enemyType, enemySize, archetype ? *archetype : blank};
    const ShooterProfile profile = ShooterProfile::Of(enemyType, archetype);
    GunPlayer2D& gun = Gun();

    // The shotgun is asked for before the special weapons in general, so it gets its own shooter
    // whatever IsSpecialWeapon says of it. Kinds that match no branch become aiming shooters with
    // a pistol body.
    if (enemyType == Dagger) {
        behavior = std::make_unique<DaggerBehavior>(*this, Build<DaggerBody>(body, gun, blueprint));
    } else if (enemyType == Grenade) {
        behavior = std::make_unique<GrenadeBehavior>(*this, Build<GrenadeBody>(body, gun, blueprint));
    } else if (enemyType == Shotgun) {
        behavior = std::make_unique<ShotgunShooter>(*this, Build<SpecialWeaponBody>(body, gun, blueprint), profile);
    } else if (IsSpecialWeapon(enemyType)) {
        behavior = std::make_unique<RecoilShooter>(*this, Build<SpecialWeaponBody>(body, gun, blueprint), profile);
    } else if (enemyType == TinyPistol) {
        behavior = std::make_unique<RecoilShooter>(*this, Build<PistolBody>(body, gun, blueprint), profile);
    } else {
        behavior = std::make_unique<AimingShooter>(*this, Build<PistolBody>(body, gun, blueprint), profile);
    }
}

void CampaignEnemyAI2D::ConfigureShotgunHeavyCoreUpgrade() {
    // Call it after Configure: until then the kind is TinyPistol, and the upgrade would be passed
    // over.
    if (enemyType == Shotgun) Gun().Weapon().ActivateHeavyCore(EnemyBody::PermanentCharges);
}

void CampaignEnemyAI2D::ConfigureRepulsorHeavyCoreUpgrade() {
    if (enemyType != Repulsor) return;
    Gun().Weapon().ActivateHeavyCore(EnemyBody::PermanentCharges);
    // Shows the upgrade with a marker too, which the next Configure clears again.
    Object().GetOrAdd<BallisticEliteVisual2D>().Configure(PowerupType2D::HeavyCore, Gun().PlayerColor());
}

// Facing and target

void CampaignEnemyAI2D::SetInitialFacingTowards(Vec2 position) {
    if (!behavior) return;
    const Vec2 direction = (position - Object().Position()).Normalized();
    const bool mirrored = direction.x < 0;
    // A mirrored body already points left, so half a turn is added. A target straight to the left,
    // at 180 degrees, gives 360, which leaves the body upright; one at 135 gives 315, a tilt of 45
    // degrees.
    body->SetPose(mirrored, direction.Angle() + (mirrored ? 180 : 0));
    behavior->OnInitialFacing(direction);
}

void CampaignEnemyAI2D::SetTournamentSpawnFacing(bool faceLeft) {
    if (body && !keepsOpeningPose) body->SetPose(faceLeft, 0);
}

void CampaignEnemyAI2D::SetTournamentTarget(GunPlayer2D* targetPlayer, bool refreshSpawnFacing) {
    // Set before the early return, so HasTournamentTarget() holds even when the target is
    // unchanged or null.
    tournamentTargeting = true;
    if (targetPlayer == target && !refreshSpawnFacing) return;
    target = targetPlayer;
    if (!behavior) return;
    behavior->OnRetarget();
    if (target && refreshSpawnFacing) behavior->FaceTarget();
}

// The encounter

void CampaignEnemyAI2D::PrepareOpeningShot(bool immediate) {
    if (!encounterStarted) immediateOpeningShot = immediate;
}

void CampaignEnemyAI2D::BeginEncounter() {
    // The behaviour is tested first, so a call before Configure does not use up the one start.
    // After that the exchange lets only the first call through.
    if (behavior && !std::exchange(encounterStarted, true)) behavior->BeginEncounter(immediateOpeningShot);
}

void CampaignEnemyAI2D::SetFiringSuppressed(bool suppressed) {
    firingSuppressed = suppressed;
    // The weapon is blocked before the wind-up is dropped, so nothing can be fired in between.
    Gun().Weapon().SetFiringSuppressed(suppressed);
    if (suppressed) {
        CancelPendingAttack();
    } else if (behavior) {
        behavior->OnFiringReleased();
    }
}

void CampaignEnemyAI2D::CancelPendingAttack() {
    if (behavior) behavior->CancelAttack();
}

// Lifecycle

void CampaignEnemyAI2D::OnCreate() {
    GameplayTimeController2D::PendingAttacksCancelled.Connect(*this, [this] {
        // The signal reaches disabled enemies as well, and they are left alone.
        if (IsActiveAndEnabled()) CancelPendingAttack();
    });
}

void CampaignEnemyAI2D::OnUpdate() {
    if (!behavior) return;
    if (Time::Scale() > 0) {
        behavior->Update();
    } else {
        behavior->Halt();
    }
}

void CampaignEnemyAI2D::OnPhysicsStep() {
    // Only physics steps stop at death; updates and contacts still reach the behaviour of a dead
    // enemy.
    if (behavior && !IsDead()) behavior->Step();
}

void CampaignEnemyAI2D::OnDisable() {
    if (behavior) behavior->Halt();
}

void CampaignEnemyAI2D::OnDestroy() {
    CancelPendingAttack();
    // The delay is kept by the health component, so it is reset there, as it is before each new
    // configuration.
    Gun().Health().ConfigureLethalDamageDelay({});
}

void CampaignEnemyAI2D::OnCollisionEnter(const Contact& contact) {
    if (behavior) behavior->OnContact(contact, ContactPhase::Begins);
}

void CampaignEnemyAI2D::OnCollisionStay(const Contact& contact) {
    if (behavior) behavior->OnContact(contact, ContactPhase::Stays);
}

void CampaignEnemyAI2D::OnCollisionExit(const Contact& contact) {
    if (behavior) behavior->OnContact(contact, ContactPhase::Ends);
}

} // namespace Wexmoral::TwoD
