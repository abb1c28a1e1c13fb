#pragma once

#include <memory>

#include "arena/mechanics/tournament_contender.h"
#include "campaign/enemies/enemy_variants.h"
#include "combat/weapon/gun_brain.h"
#include "engine/base/signal.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"
#include "feel/audio/campaign_sound.h"

namespace Wexmoral::TwoD {

class EnemyBehavior;
class EnemyBody;
class GunPlayer2D;
struct EnemyArchetype2D;

/// Turns a fighter into an ordinary campaign enemy and drives it. Its kind picks an `EnemyBody` and an `EnemyBehavior`.
///
/// Add it, `Configure` it and turn it; when the level starts, `PrepareOpeningShot` and `BeginEncounter`.
class CampaignEnemyAI2D final : public Component,
                                public ContactListener,
                                public GunBrain,
                                public EnemyShooter2D,
                                public TournamentTargeting,
                                public TournamentFacing {
public:
    static bool UsesRecoilDrivenControlsFor(CampaignEnemyType2D type);
    static bool CanShoot(CampaignEnemyType2D type) { return !IsDagger(type) && !IsGrenade(type); }
    static bool IsDagger(CampaignEnemyType2D type);
    static bool IsGrenade(CampaignEnemyType2D type);
    static bool IsSpecialWeapon(CampaignEnemyType2D type);

    CampaignEnemyAI2D();
    ~CampaignEnemyAI2D() override;

    /// Builds the enemy from scratch, also a second time. An archetype of another kind is ignored. A positive
    /// override, of at most 3, replaces the hit points of the size.
    void Configure(CampaignEnemyType2D type, CampaignEnemySize2D size, GunPlayer2D* targetPlayer, float difficultyScale,
                   std::shared_ptr<const EnemyArchetype2D> enemyArchetype, int maxHealthOverride = 0);
    /// In the size that the kind implies.
    void Configure(CampaignEnemyType2D type, GunPlayer2D* targetPlayer, float difficultyScale,
                   std::shared_ptr<const EnemyArchetype2D> enemyArchetype);
    // Each does nothing to an enemy of another kind.
    void ConfigureShotgunHeavyCoreUpgrade();
    void ConfigureRepulsorHeavyCoreUpgrade();

    void SetInitialFacingTowards(Vec2 position);
    void SetTournamentSpawnFacing(bool faceLeft) override;
    /// From now on the tournament gate leaves it turned as it is.
    void KeepOpeningPose() { keepsOpeningPose = true; }
    void SetTournamentTarget(GunPlayer2D* targetPlayer, bool refreshSpawnFacing) override;

    /// Whether the first shot comes at once. Too late once the encounter has begun.
    void PrepareOpeningShot(bool immediate);
    /// Starts its clocks, once for each configuration.
    void BeginEncounter();
    void SetFiringSuppressed(bool suppressed);
    /// Drops a wind-up or a dash. A pause does this by itself.
    void CancelPendingAttack();

    CampaignEnemyType2D EnemyType() const { return enemyType; }
    CampaignEnemySize2D EnemySize() const { return enemySize; }
    float VisualScaleMultiplier() const { return CampaignEnemyVariants2D::VisualScale(enemyType, enemySize); }
    float Difficulty() const { return difficulty; }
    GunPlayer2D& Gun() const;
    GunPlayer2D* CombatTarget() const;
    bool IsDead() const;
    bool IsGrenadeFuseActive() const;
    bool UsesRecoilDrivenControls() const { return UsesRecoilDrivenControlsFor(enemyType); }
    bool EncounterStarted() const { return encounterStarted; }
    bool HasTournamentTarget() const { return tournamentTargeting; }
    bool FiringSuppressed() const { return firingSuppressed; }

    bool IsOrdinaryEnemy() const override { return true; }
    bool LimitsPelletDamage() const override { return enemyType == CampaignEnemyType2D::Shotgun; }
    bool FiresGiantPistol() const override { return enemyType == CampaignEnemyType2D::GiantPistol; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Contact& contact) override;
    void OnCollisionStay(const Contact& contact) override;
    void OnCollisionExit(const Contact& contact) override;

    void ResetRuntimeConfiguration();
    void ConfigureFighter(int maxHealth);
    void BuildKind(const EnemyArchetype2D* archetype);

    CampaignEnemyType2D enemyType = CampaignEnemyType2D::TinyPistol;
    CampaignEnemySize2D enemySize = CampaignEnemySize2D::Medium;
    Ref<GunPlayer2D> target;
    float difficulty = 1;
    bool immediateOpeningShot = false;
    bool encounterStarted = false;
    bool firingSuppressed = false;
    bool tournamentTargeting = false;
    bool keepsOpeningPose = false;

    // Null until it is configured.
    std::unique_ptr<EnemyBody> body;
    std::unique_ptr<EnemyBehavior> behavior;
};

} // namespace Wexmoral::TwoD
