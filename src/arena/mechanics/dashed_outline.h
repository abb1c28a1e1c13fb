#pragma once

#include "arena/mechanics/tinted_sprite.h"

namespace Wexmoral {
class BoxCollider;
}

namespace Wexmoral::TwoD {

/// Adds a child to the box's object that traces the box in faint dashes, drawn like the first of `models` that has a
/// sprite. Without one there is nothing to draw them with, and nothing is added.
SceneObject* CreateIntangibleOutline(const BoxCollider& box, const TintedSprites& models);

/// How many dashes trace a box of this size: a dash for every fifth of a unit round it, or so.
std::size_t IntangibleOutlineDashCount(Vec2 size);

} // namespace Wexmoral::TwoD
