#pragma once

#include "engine/render/sprite.h"

namespace Wexmoral::UI {

/// A white head and shoulders, 64 x 96 pixels, painted once.
SpritePtr PlayerSilhouetteSprite();

} // namespace Wexmoral::UI
