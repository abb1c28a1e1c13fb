/*
 * Passes its damage to the health found on the visitor or its ancestors, with the vector from the
 * zone to the visitor.
 */
#include "combat/fighter/damage_zone.h"

#include "combat/fighter/health.h"
#include "engine/physics/collider.h"

namespace Wexmoral::TwoD {

void DamageZone2D::OnTriggerEnter(const Contact& contact) {
    const SceneObject& visitor = contact.other.Object();
    if (auto* health = visitor.GetInParents<Health2D>())
        health->TakeDamage(damage, visitor.Position() - Object().Position());
}

} // namespace Wexmoral::TwoD
