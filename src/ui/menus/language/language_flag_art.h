#pragma once

#include "engine/render/sprite.h"
#include "ui/foundation/game_language.h"

namespace Wexmoral::UI::LanguageFlagArt {

/// A missing flag is logged once, and gives no sprite.
SpritePtr GetSprite(GameLanguage language);

} // namespace Wexmoral::UI::LanguageFlagArt
