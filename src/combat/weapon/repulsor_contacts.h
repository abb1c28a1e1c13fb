#pragma once

#include <optional>

#include "engine/physics/physics.h"

/// What the particles of a gun's spray can touch.
namespace Wexmoral::TwoD::RepulsorContacts {

/// Walls, bumpers, cover and other static geometry, but not deflector rails or overload screens.
bool IsBlocking(const SceneObject& owner, const Collider& collider);
/// What blocks, a living opponent, or a loose attachment.
bool CanContact(const SceneObject& owner, const Collider& collider);
/// The nearest blocking collider along a ray.
std::optional<CastHit> FindBlocker(const SceneObject& owner, Vec2 origin, Vec2 direction, float distance);

} // namespace Wexmoral::TwoD::RepulsorContacts
