#pragma once

#include "arena/mechanics/tinted_sprite.h"

namespace Wexmoral {
class BoxCollider;
}

namespace Wexmoral::TwoD {

/// Adds a child to the box's object that traces the box in faint dashes, drawn like `model`.
SceneObject& CreateIntangibleOutline(const BoxCollider& box, const TintedSprite& model);

} // namespace Wexmoral::TwoD
