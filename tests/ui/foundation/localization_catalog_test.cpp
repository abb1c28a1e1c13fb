#include <set>

#include "engine/text/utf8.h"
#include "support/engine_test.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/game_localization_catalog.h"
#include "ui/foundation/text_font_fallback_runtime.h"

namespace Wexmoral::UI {
namespace {

std::multiset<std::string_view> Placeholders(std::string_view text) {
    std::multiset<std::string_view> found;
    for (std::size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
        found.insert(text.substr(open, text.find('}', open) - open));
    }
    return found;
}

using LocalizationCatalogTest = EngineTest;

TEST_F(LocalizationCatalogTest, EveryTextIsTranslatedAlikeAndHasItsGlyphs) {
    for (const auto& entry : GameLocalizationCatalog::AllEntries()) {
        SCOPED_TRACE(entry.key);
        EXPECT_EQ(GameLocalizationCatalog::TryGet(entry.key), &entry);
        for (const std::string_view text : entry.Values()) {
            SCOPED_TRACE(text);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(Placeholders(text), Placeholders(entry.english));
            EXPECT_NO_THROW(FormatText(text, {0, 1, 2, 3, 4, 5}));
            EXPECT_EQ(std::ranges::count(text, '\n'), std::ranges::count(entry.english, '\n'));
            EXPECT_TRUE(std::ranges::none_of(DecodeUtf8(text), [](char32_t character) {
                return character > 0xFFFF || (IsControlCharacter(character) && character != '\n');
            }));
        }
    }

    const FontPtr font = TextFontFallbackRuntime::GetMultilingualFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(EncodeUtf8(font->MissingGlyphs(GameLocalization::RequiredCharacterSet())), "");
}

} // namespace
} // namespace Wexmoral::UI
