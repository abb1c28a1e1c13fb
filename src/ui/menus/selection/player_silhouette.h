#pragma once

#include "engine/render/sprite.h"

namespace Wexmoral::UI {

/// The name that the content's cache holds it under.
inline constexpr const char* PlayerSilhouetteName = "RuntimePlayerSilhouette";

/// A white head and shoulders, 64 x 96 pixels, painted once while the menu shows it.
SpritePtr PlayerSilhouetteSprite();

} // namespace Wexmoral::UI
