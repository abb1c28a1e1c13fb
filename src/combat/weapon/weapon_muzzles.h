#pragma once

#include <optional>

#include "engine/scene/scene_object.h"

namespace Wexmoral::TwoD {

class Weapon2D;

/// Where a weapon's shots leave, whichever way the gun faces.
class WeaponMuzzles {
public:
    explicit WeaponMuzzles(Weapon2D& owner) : weapon(owner) {}

    /// The bunker's muzzle, else the gun's, else the gun itself.
    const SceneObject& Active() const;
    Vec2 UnderbarrelPosition() const;

    void SetBunkerOverride(SceneObject* value) { bunkerOverride = value; }
    void SetMirrored(bool value);
    void SetMainLocalPosition(Vec2 position);
    /// The first call that finds a muzzle takes its pose as the unmirrored one.
    void ApplyMirroring();

private:
    struct Pose {
        Vec2 position;
        float rotation;
    };

    Vec2 Facing(Vec2 local) const { return {mirrored ? -local.x : local.x, local.y}; }

    Weapon2D& weapon;
    Ref<SceneObject> bunkerOverride;
    std::optional<Pose> basePose;
    bool mirrored = false;
};

} // namespace Wexmoral::TwoD
