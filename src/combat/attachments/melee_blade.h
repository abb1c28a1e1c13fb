#pragma once

#include "engine/scene/component.h"

namespace Wexmoral {
class Collider;
}

namespace Wexmoral::TwoD {

/// Marks the solid collider on its object as a fighter's blade, which clashes with other blades.
class MeleeBlade2D final : public Component {
public:
    /// Without an owner a blade is never live.
    void Configure(SceneObject* owner, bool clashEnabled);
    /// The fighter, if the collider is this blade and the blade is live.
    SceneObject* TryGetActiveOwner(const Collider& candidate) const;

private:
    void OnDisable() override { ReleasePairs(); }
    void ReleasePairs() const;

    Ref<SceneObject> weaponOwner; ///< while live
};

} // namespace Wexmoral::TwoD
