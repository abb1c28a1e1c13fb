/*
 * Finds the point and direction shots leave from, and keeps the muzzle in step with the way the
 * gun faces. Mirroring is computed from a stored unmirrored pose, so applying it repeatedly does
 * not accumulate.
 */
#include "combat/weapon/weapon_muzzles.h"

#include "combat/weapon/weapon.h"

namespace Wexmoral::TwoD {

const SceneObject& WeaponMuzzles::Active() const {
    if (bunkerOverride) return *bunkerOverride;
    return weapon.muzzle ? *weapon.muzzle : weapon.Object();
}

Vec2 WeaponMuzzles::UnderbarrelPosition() const {
    return weapon.Object().TransformPoint(Facing(weapon.settings.underbarrelMuzzleLocalPosition));
}

void WeaponMuzzles::SetMirrored(bool value) {
    mirrored = value;
    ApplyMirroring();
}

void WeaponMuzzles::SetMainLocalPosition(Vec2 position) {
    // Called first so that the base pose, and with it the rotation, is recorded before its
    // position is replaced.
    ApplyMirroring();
    if (basePose) basePose->position = position;
    ApplyMirroring();
}

void WeaponMuzzles::ApplyMirroring() {
    SceneObject* muzzle = weapon.muzzle;
    if (!muzzle) return;
    if (!basePose) basePose = Pose{muzzle->LocalPosition(), muzzle->LocalRotation()};
    // Mirrored, a muzzle at (0.6, 0.1) goes to (-0.6, 0.1) and turns by 180 degrees, so its right
    // axis points backwards.
    muzzle->SetLocalPosition(Facing(basePose->position));
    muzzle->SetLocalRotation(basePose->rotation + (mirrored ? 180.0f : 0.0f));
}

} // namespace Wexmoral::TwoD
