#pragma once

#include "engine/render/sprite.h"

namespace Wexmoral::UI {

/// A white head and shoulders, 64 x 96 pixels, painted once while the menu shows it.
SpritePtr PlayerSilhouetteSprite();
/// Forgets it where nothing shows it, as the menu is left: a fight shows none.
void LetGoOfPlayerSilhouette();

} // namespace Wexmoral::UI
