#pragma once

#include <span>
#include <vector>

#include "engine/math/polygon.h"

namespace Wexmoral {
class PolygonCollider;
struct Sprite;
} // namespace Wexmoral

/// Turns a sprite's outline into a collider.
namespace Wexmoral::TwoD::SpriteColliderShape2D {

/// Stretches the outline to fill the box, unless that is empty, and leaves the collider's enabled flag alone.
/// Without an outline it clears the collider and answers false.
bool Apply(PolygonCollider& collider, const Sprite* sprite, bool mirrored, Vec2 fitSize, Vec2 fitOffset);
/// Takes the shape away and disables the collider.
void Clear(PolygonCollider& collider);

/// The standard gun's two sprites have exact outlines, so that redrawing them cannot change how it handles. Empty
/// for any other sprite.
std::span<const Vec2> TryGetAuthoredPath(const Sprite& sprite);

/// Mirrored in x, with the same winding.
std::vector<Path> Mirrored(std::vector<Path> paths);

} // namespace Wexmoral::TwoD::SpriteColliderShape2D
