#pragma once

#include <span>
#include <string>

#include "engine/render/sprite.h"
#include "ui/foundation/game_language.h"

/// The flag of each language. The main menu hands its flags in every time it starts, and the language picker reads
/// them; they go with the menu's other pictures once it is left. A flag that is missing is logged once per language
/// between two registrations, so that a lost asset shows up in the log without flooding it.
namespace Wexmoral::UI::LanguageFlagArt {

/// One slot per `GameLanguage` value, German's included although it is not offered.
constexpr int LanguageCount = 9;

/// Where the baked flag of that language lies.
std::string AddressOf(GameLanguage language);

/// Slot i takes the i-th sprite; slots past the end of the list are emptied, and sprites past the last slot are
/// dropped. Every language may be reported missing again afterwards.
void RegisterSprites(std::span<const SpritePtr> sprites);

/// Nothing, for a language without a flag.
SpritePtr GetSprite(GameLanguage language);

} // namespace Wexmoral::UI::LanguageFlagArt
