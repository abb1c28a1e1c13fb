/*
 * Ties a blade's collider to the fighter that wields it and ends the blade's clash contacts when
 * its owner changes or it is disabled.
 */
#include "combat/attachments/melee_blade.h"

#include "combat/attachments/melee_blade_clash.h"
#include "engine/physics/collider.h"

namespace Wexmoral::TwoD {

void MeleeBlade2D::Configure(SceneObject* owner, bool clashEnabled) {
    SceneObject* liveOwner = clashEnabled ? owner : nullptr;
    // Contacts recorded under the former owner would otherwise keep the new owner's first clash
    // from counting.
    if (liveOwner != weaponOwner) ReleasePairs();
    weaponOwner = liveOwner;
}

SceneObject* MeleeBlade2D::TryGetActiveOwner(const Collider& candidate) const {
    // Checked anew at each call, so a blade whose collider is switched off or turned into a
    // trigger stops being live at once.
    const bool sharp = weaponOwner && weaponOwner->ActiveInHierarchy() && &candidate == Object().Get<Collider>() &&
                       candidate.IsActiveAndEnabled() && !candidate.isTrigger;
    return sharp ? weaponOwner.Get() : nullptr;
}

void MeleeBlade2D::ReleasePairs() const {
    if (const auto* collider = Object().Get<Collider>()) MeleeBladeClash2D::ReleaseBlade(*collider);
}

} // namespace Wexmoral::TwoD
