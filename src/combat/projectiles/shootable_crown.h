#pragma once

#include "engine/math/vec2.h"

namespace Wexmoral {
class SceneObject;
}

namespace Wexmoral::TwoD {

/// What combat knows of the round winner's crown. Implemented by a component on or above the crown's collider.
class ShootableCrown {
public:
    /// A shot with no shooter may hit.
    virtual bool CanBeHitBy(const SceneObject* shooter) const = 0;
    /// Knocks the crown loose, if that shooter can hit it.
    virtual bool TryHitByBullet(const SceneObject* shooter, Vec2 direction, Vec2 hitPoint) = 0;

protected:
    ~ShootableCrown() = default;
};

} // namespace Wexmoral::TwoD
