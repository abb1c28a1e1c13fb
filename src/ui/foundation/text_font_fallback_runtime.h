#pragma once

#include <string>
#include <string_view>

#include "engine/text/font.h"

/// Sees to it that every text can draw Chinese, Japanese and Korean. Trouble is logged and never stops the game.
namespace Wexmoral::UI::TextFontFallbackRuntime {

// One family serves as both. These are names for `Font::Find`.
constexpr std::string_view CjkFontResourcePath = "NotoSansCJK";
constexpr std::string_view MultilingualFontAssetResourcePath = CjkFontResourcePath;

/// Start-up hook: checks the Chinese font and installs the multilingual one as a fallback of every text.
void InitializeBeforeSceneLoad();

/// Nothing when the built-in one is missing and no scene has delivered one yet.
FontPtr GetMultilingualFont();

/// Adopts the font that a scene carries, and checks that it has every character of every text.
void RegisterMultilingualFallback(FontPtr font);

/// Whether the font can be drawn with. One that loaded always can: its glyphs reach the atlas on demand.
bool EnsurePrimaryAtlasReady(const FontPtr& font);

/// "U+4E07, U+1F600", or "unknown" for none.
std::string FormatMissingCharacters(std::u32string_view characters);

} // namespace Wexmoral::UI::TextFontFallbackRuntime
