#pragma once

#include "engine/render/texture.h"

namespace Wexmoral::UI::RapidFireMagazineArt2D {

/// Clears the texture and stretches a hard-edged, ribbed magazine over it.
void Draw(Texture& texture);

} // namespace Wexmoral::UI::RapidFireMagazineArt2D
