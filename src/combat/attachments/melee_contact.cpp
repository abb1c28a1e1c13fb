/*
 * Holds the check for whether a fighter may take part in a melee exchange, and the push that such
 * an exchange gives.
 */
#include "combat/attachments/melee_contact.h"

#include "combat/fighter/health.h"
#include "combat/weapon/weapon.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD::MeleeContact2D {

bool CanDealDamage(const SceneObject* owner) {
    if (!owner || Time::Scale() <= 0) return false;
    const auto* health = owner->GetInParents<Health2D>();
    const auto* body = owner->GetInParents<RigidBody>();
    const auto* weapon = owner->GetInParents<Weapon2D>();
    // Health is required, while a missing body or weapon is no obstacle.
    return health && health->AcceptsDamage() && (!body || body->simulated) && (!weapon || !weapon->FiringSuppressed());
}

void PushAway(RigidBody* body, Vec2 direction, float impulse) {
    if (!body || !body->simulated || body->type != BodyType::Dynamic || impulse <= 0) return;
    direction = direction.Normalized();
    // Removes only the part of the velocity that opposes the push. With direction (1, 0), a
    // velocity of (-3, 2) becomes (0, 2), while (3, 2) stays as it is.
    body->velocity -= direction * std::min(Dot(body->velocity, direction), 0.0f);
    body->AddImpulse(direction * impulse);
}

} // namespace Wexmoral::TwoD::MeleeContact2D
