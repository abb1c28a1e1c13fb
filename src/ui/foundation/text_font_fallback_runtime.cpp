/*
 * Keeps one shared multilingual font and installs it as a fallback for drawing text. Start-up
 * tries the embedded font; a scene may later deliver its own, which replaces it and is checked
 * against the characters that the localization needs. Missing fonts and glyphs are logged and the
 * game goes on.
 */
#include "ui/foundation/text_font_fallback_runtime.h"

#include "engine/base/log.h"
#include "engine/content/content.h"
#include "engine/text/typography.h"
#include "ui/foundation/game_localization.h"

namespace Wexmoral::UI::TextFontFallbackRuntime {
namespace {

/// The built-in font, until a scene delivers its own. It goes with the engine, as the font does.
FontPtr& MultilingualFallback() {
    // Returns the cached pointer by reference, so assigning through it changes the font for every
    // later caller.
    return *Content::Get().Cached<FontPtr>("Multilingual", [] { return std::make_shared<FontPtr>(); });
}

// With `validateCharacters` the font must not be null, because its glyphs are looked up directly.
void PrepareMultilingualFallback(bool validateCharacters) {
    const FontPtr& font = MultilingualFallback();
    Typography::Get().AddFallback(font);
    if (!validateCharacters) return;

    const std::u32string missing = font->MissingGlyphs(GameLocalization::RequiredCharacterSet());
    if (missing.empty()) return;
    Log::Error("[Text] Multilingual fallback is missing required localization glyphs: {}",
               FormatMissingCharacters(missing));
}

void EnsureMultilingualFallback() {
    FontPtr& font = MultilingualFallback();
    // Looked up only while there is none, so a font delivered by a scene is not replaced by the
    // built-in one.
    if (!font) font = Font::Find(MultilingualFontAssetResourcePath);
    if (!font)
        return Log::Warning("[Text] The embedded multilingual fonts are unavailable; awaiting the scene's fallback.");
    PrepareMultilingualFallback(false);
}

} // namespace

void InitializeBeforeSceneLoad() {
    FontPtr cjk;
    // What the reader said of a face that it could not load comes first; the message ends as it always has.
    std::string reason;
    try {
        cjk = Font::Load(CjkFontResourcePath);
    } catch (const ContentError& error) {
        // The trailing space separates the reason from the message; without an error both vanish
        // from the log line.
        reason = std::string(error.what()) + ' ';
    }
    if (!EnsurePrimaryAtlasReady(cjk)) {
        Log::Error("[Text] {}Chinese fallback font or its primary atlas is missing at fonts/{}.", reason,
                   CjkFontResourcePath);
    }
    EnsureMultilingualFallback();
}

FontPtr GetMultilingualFont() {
    // While no font is there, each call tries the lookup again.
    if (!MultilingualFallback()) EnsureMultilingualFallback();
    return MultilingualFallback();
}

void RegisterMultilingualFallback(FontPtr font) {
    if (!font) return Log::Error("[Text] The loaded scene has no multilingual font fallback assigned.");
    // Adopted before the attempt to activate it, so the font stays in place even when that throws.
    MultilingualFallback() = std::move(font);
    try {
        PrepareMultilingualFallback(true);
    } catch (const std::exception& error) {
        Log::Error("[Text] Could not activate the scene-delivered multilingual fallback. {}", error.what());
    }
}

bool EnsurePrimaryAtlasReady(const FontPtr& font) {
    return font != nullptr;
}

std::string FormatMissingCharacters(std::u32string_view characters) {
    std::string list;
    // Pads to at least four digits: 0x41 gives U+0041, while 0x1F600 keeps its five.
    for (const std::uint32_t character : characters)
        list += fmt::format("{}U+{:04X}", list.empty() ? "" : ", ", character);
    return list.empty() ? "unknown" : list;
}

} // namespace Wexmoral::UI::TextFontFallbackRuntime
