/*
 * Switches a gun between frozen and playing by changing its control or AI, its invincibility and
 * its physics body together.
 */
#include "campaign/director/gun_readiness.h"

#include "campaign/enemies/campaign_enemy_ai.h"
#include "campaign/enemies/campaign_mirror_boss_ai.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/weapon/weapon.h"
#include "engine/physics/rigid_body.h"

namespace Wexmoral::TwoD {
namespace {

void SetBodyReady(GunPlayer2D& gun, bool ready) {
    gun.Health().SetInvincible(!ready);
    gun.Body().Stop();
    gun.Body().simulated = ready;
}

} // namespace

void SetCampaignPlayerReady(GunPlayer2D& player, bool ready) {
    player.SetControlLocked(!ready);
    SetBodyReady(player, ready);
}

// An enemy may carry either kind of brain, so both are looked up. The opening shot is prepared and
// the encounter begun before the brain is enabled; when freezing, immediateOpeningShot has no
// effect.
void SetPreparedEnemyReady(GunPlayer2D& enemy, bool ready, bool immediateOpeningShot) {
    if (auto* brain = enemy.Object().Get<CampaignEnemyAI2D>()) {
        if (ready) {
            brain->PrepareOpeningShot(immediateOpeningShot);
            brain->BeginEncounter();
        }
        brain->SetEnabled(ready);
    }
    if (auto* duelist = enemy.Object().Get<CampaignMirrorBossAI2D>()) {
        duelist->SetGameplayReady(ready);
        duelist->SetEnabled(ready);
    }
    SetBodyReady(enemy, ready);
}

// The body stays simulated, unlike in SetBodyReady, so momentum carries on. For a player kept into
// the next level, ConfigurePlayerForLevel lifts the weapon's suppression.
void CeaseFire(GunPlayer2D& gun) {
    gun.SetControlLocked(true);
    gun.Weapon().SetFiringSuppressed(true);
    if (auto* brain = gun.Object().Get<CampaignEnemyAI2D>()) brain->SetFiringSuppressed(true);
    if (auto* duelist = gun.Object().Get<CampaignMirrorBossAI2D>()) duelist->SetFiringSuppressed(true);
    gun.Health().SetInvincible(true);
}

// Stops the body first, so that no old velocity carries the gun away from its new pose.
void PlaceGun(GunPlayer2D& gun, Vec2 position, float rotation) {
    gun.Body().Stop();
    gun.Object().SetPose(position, rotation);
}

void DismissGun(GunPlayer2D& gun) {
    gun.Object().SetActive(false);
    gun.Object().Destroy();
}

} // namespace Wexmoral::TwoD
