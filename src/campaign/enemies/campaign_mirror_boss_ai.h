#pragma once

#include <memory>
#include <span>

#include "arena/mechanics/tournament_contender.h"
#include "combat/fighter/combat_team.h"
#include "combat/weapon/gun_brain.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "feel/powerup_type.h"

namespace Wexmoral::TwoD {

class Duelist;

/// The brain of a boss that plays by the player's rules: all that it does is press and release the fire control.
/// It decides when the boss may act; a `Duelist` decides what it does.
class CampaignMirrorBossAI2D final : public Component, public GunBrain, public TournamentTargeting {
public:
    static constexpr int BossPlayerIndex = 900;
    static constexpr Color IdentityColor{0.25f, 1, 0.22f};

    CampaignMirrorBossAI2D();
    ~CampaignMirrorBossAI2D() override;

    /// At most one attachment for each visible slot. An index of 0 and a clear colour stand for the defaults.
    void Configure(GunPlayer2D* targetPlayer, std::span<const PowerupType2D> initialAttachments,
                   bool allowPowerupPickups = true, int playerIndex = BossPlayerIndex,
                   int teamId = CombatTeam2D::CampaignEnemyTeamId, Color identityColor = IdentityColor,
                   bool sage = false);

    /// A boss that is not ready cannot be hurt.
    void SetGameplayReady(bool ready);
    void SetFiringSuppressed(bool suppressed);
    /// A pause does this by itself.
    void CancelPendingShot();
    void SetTournamentTarget(GunPlayer2D* targetPlayer, bool refreshSpawnFacing) override;

    GunPlayer2D* CombatTarget() const;
    bool GameplayReady() const { return gameplayReady; }
    bool FiringSuppressed() const { return firingSuppressed; }
    bool HasPendingChargedShot() const;
    bool CanThink() const;
    float ActiveDecisionInterval() const;

    bool IsOrdinaryEnemy() const override { return false; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    GunPlayer2D& Gun() const;
    void FaceTarget();
    void DropShot();
    void ApplyFiringGate();

    std::unique_ptr<Duelist> duelist; ///< null until it is configured
    bool gameplayReady = true;
    bool firingSuppressed = false;
    bool pausedByTimeScale = false;
    bool pausedByApplication = false;
};

} // namespace Wexmoral::TwoD
