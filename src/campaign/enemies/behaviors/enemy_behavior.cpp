/*
 * Answers where the target is and whether it lives, asking the owner anew on each call so that a
 * change of target takes effect at once.
 */
#include "campaign/enemies/behaviors/enemy_behavior.h"

#include "campaign/enemies/campaign_enemy_ai.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "engine/physics/rigid_body.h"

namespace Wexmoral::TwoD {

EnemyBehavior::EnemyBehavior(CampaignEnemyAI2D& owner) : enemy(owner), gun(owner.Gun()) {}

GunPlayer2D* EnemyBehavior::LivingTarget() const {
    GunPlayer2D* target = enemy.CombatTarget();
    return target && !target->Health().IsDead() ? target : nullptr;
}

// A dead target still gives a direction here, so test LivingTarget before an attack.
Vec2 EnemyBehavior::ToTarget() const {
    const GunPlayer2D* target = enemy.CombatTarget();
    return target ? target->Body().Position() - gun.Body().Position() : Vec2::Zero;
}

} // namespace Wexmoral::TwoD
