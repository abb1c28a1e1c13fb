#pragma once

#include "arena/mechanics/tinted_sprite.h"

namespace Wexmoral {
class BoxCollider;
}

namespace Wexmoral::TwoD {

/// Adds a child to the box's object that traces the box in faint dashes, drawn like the first of `models` that has a
/// sprite. Without one there is nothing to draw them with, and nothing is added.
SceneObject* CreateIntangibleOutline(const BoxCollider& box, const TintedSprites& models);

/// How many dashes `CreateIntangibleOutline` traces a box of this size with: one every quarter of a unit or so up its
/// upright sides and every fifth along its level ones.
std::size_t IntangibleOutlineDashCount(Vec2 size);

} // namespace Wexmoral::TwoD
