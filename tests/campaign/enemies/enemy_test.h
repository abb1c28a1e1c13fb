#pragma once

#include "campaign/enemies/campaign_enemy_ai.h"
#include "campaign/enemies/campaign_mirror_boss_ai.h"
#include "campaign/enemies/enemy_archetype.h"
#include "combat/combat_test.h"

namespace Wexmoral::TwoD {

using Kind = CampaignEnemyType2D;
using Size = CampaignEnemySize2D;

/// A player who hangs still on the left of the arena, and enemies to set on it.
class EnemyTest : public CombatTest {
protected:
    static constexpr float FloorY = -InnerHalfSize.y;

    static EnemyArchetypePtr ArchetypeOf(Kind kind) {
        return EnemyArchetype2D::Shipped(CampaignEnemyVariants2D::NormalizeType(kind));
    }

    CampaignEnemyAI2D& AddEnemy(Kind kind, Vec2 position = {4, 0}, Size size = Size::Medium, int healthOverride = 0) {
        auto& enemy = Instantiate(BuildFighter, position, 180).Add<CampaignEnemyAI2D>();
        enemy.Configure(kind, size, &player, 0.85f, ArchetypeOf(kind), healthOverride);
        return enemy;
    }

    CampaignMirrorBossAI2D& AddBoss(bool sage, std::vector<PowerupType2D> attachments = {}, Vec2 position = {4, 0}) {
        auto& boss = Instantiate(BuildFighter, position).Add<CampaignMirrorBossAI2D>();
        boss.Configure(&player, attachments, true, 0, CombatTeam2D::CampaignEnemyTeamId, Color::Clear, sage);
        return boss;
    }

    static GunPlayer2D& GunOf(const Component& brain) { return *brain.Object().Get<GunPlayer2D>(); }

    /// Takes it out of the simulation, so that it stays as it is and no shot reaches it.
    static void Pin(GunPlayer2D& gun) { gun.Body().simulated = false; }

    /// Seconds until the gun's next shot, or infinity.
    float SecondsToShot(const GunPlayer2D& gun, double timeout = 6) {
        const double start = Time::Now();
        bool wasReady = gun.Weapon().ReadyToFire();
        const auto fired = [&] {
            const bool ready = gun.Weapon().ReadyToFire();
            return std::exchange(wasReady, ready) && !ready;
        };
        return RunUntil(fired, timeout) ? Time::Since(start) : Infinity;
    }

    bool PlayerWasHit() const { return player.Health().AcceptedDamageVersion() != unhurt; }

    GunPlayer2D& player = AddFloatingGun({-4, 0});

private:
    std::uint32_t unhurt = player.Health().AcceptedDamageVersion();
};

} // namespace Wexmoral::TwoD
