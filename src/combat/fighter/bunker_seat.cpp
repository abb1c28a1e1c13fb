/*
 * Seats a fighter in a bunker by switching its weapon to the bunker's fire mode and disabling its
 * sprites and colliders, and undoes this when the claim is cleared. The suppressed list links the
 * two halves: it records exactly what the claim turned off.
 */
#include "combat/fighter/bunker_seat.h"

#include "arena/mechanics/map_bunker.h"
#include "combat/fighter/gun_player.h"
#include "combat/fighter/health.h"
#include "combat/weapon/weapon.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"

namespace Wexmoral::TwoD {

MapBunker2D* BunkerSeat::Bunker() const {
    return bunker;
}

bool BunkerSeat::TryClaim(MapBunker2D& claimed) {
    if (bunker || gun.ControlsLocked() || gun.Health().IsDead()) return false;

    bunker = claimed;
    gun.Weapon().SetBunkerStandardFireMode(true);
    for (auto* renderer : gun.Object().GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) Suppress(*renderer);
    for (Collider* collider : gun.Body().Colliders()) Suppress(*collider);
    return true;
}

void BunkerSeat::ClearClaim(const MapBunker2D& claimed) {
    // A bunker that does not hold the claim cannot end another's.
    if (Bunker() != &claimed) return;

    bunker = nullptr;
    gun.Weapon().SetBunkerStandardFireMode(false);
    // The exchange empties the member for the next claim. Components destroyed meanwhile are
    // skipped, and a dead fighter's stay disabled.
    for (Component* component : std::exchange(suppressed, {})) {
        if (component && !gun.Health().IsDead()) component->SetEnabled(true);
    }
}

void BunkerSeat::Suppress(Component& component) {
    // Parts that were already off are not recorded, so leaving the bunker does not switch them on.
    if (!component.Enabled()) return;
    suppressed.emplace_back(component);
    component.SetEnabled(false);
}

} // namespace Wexmoral::TwoD
