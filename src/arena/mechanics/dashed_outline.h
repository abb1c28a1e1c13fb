#pragma once

#include "arena/mechanics/tinted_sprite.h"

namespace Wexmoral {
class BoxCollider;
}

namespace Wexmoral::TwoD {

/// Adds a child to the box's object that traces the box in faint dashes, drawn like the first of `models` that has a
/// sprite. Without one there is nothing to draw them with, and nothing is added.
SceneObject* CreateIntangibleOutline(const BoxCollider& box, const TintedSprites& models);

} // namespace Wexmoral::TwoD
