/*
 * Checks the catalogue of game texts for order, completeness, matching placeholders and line
 * breaks, and for glyphs in the font. TextFaults and GlyphFaults do not fail a test themselves but
 * return their findings as lines of text. The first test runs them on the real catalogue and turns
 * each line into a failure; the second feeds them a small table full of mistakes and compares the
 * exact lines, so that the checks are themselves checked.
 */
#include <set>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/text/format_text.h"
#include "engine/text/utf8.h"
#include "support/engine_test.h"
#include "ui/foundation/game_localization.h"
#include "ui/foundation/game_localization_catalog.h"
#include "ui/foundation/text_font_fallback_runtime.h"

namespace Wexmoral::UI {
namespace {

using GameLocalizationCatalog::Entry;

/// Every language that an entry holds a text for, German too.
constexpr GameLanguage Languages[] = {GameLanguage::SimplifiedChinese,
                                      GameLanguage::English,
                                      GameLanguage::TraditionalChinese,
                                      GameLanguage::Portuguese,
                                      GameLanguage::Spanish,
                                      GameLanguage::French,
                                      GameLanguage::German,
                                      GameLanguage::Japanese,
                                      GameLanguage::Korean};
// Languages has nine items, so the value 9 must have no name. A language added at the end of the
// enum gets a name there and stops the build until it is listed.
static_assert(NameOf(static_cast<GameLanguage>(std::size(Languages))).empty(), "a language is missing here");
// The list must also be as long as the row of texts in an entry.
static_assert(std::size(Languages) == std::tuple_size_v<decltype(Entry{}.Values())>, "a language is missing here");

// Collects placeholders with their braces. A multiset lets a translation reorder them but not drop
// or repeat one: "{1} {0}" matches "{0} {1}", while "{0} {0}" does not match "{0}". The views
// point into the text, which must outlive the result.
std::multiset<std::string_view> Placeholders(std::string_view text) {
    std::multiset<std::string_view> found;
    for (std::size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        // A brace that is never closed takes the rest of the text, so it shows up as a difference
        // too.
        found.insert(text.substr(open, close == text.npos ? text.npos : close - open + 1));
    }
    return found;
}

std::string Listed(const std::multiset<std::string_view>& placeholders) {
    return placeholders.empty() ? "none" : fmt::format("{}", fmt::join(placeholders, " "));
}

// Names a character by its code and adds the character itself, unless it is a space or control
// character that could not be seen in the message: a tab becomes plain "U+0009".
std::string Character(char32_t character) {
    const bool printable = !IsControlCharacter(character) && character != U' ';
    return printable ? fmt::format("U+{:04X} '{}'", static_cast<std::uint32_t>(character),
                                   EncodeUtf8(std::u32string(1, character)))
                     : fmt::format("U+{:04X}", static_cast<std::uint32_t>(character));
}

/// What is wrong with a table's texts, one fault a line, each naming the key and the language it lies in.
std::vector<std::string> TextFaults(std::span<const Entry> entries) {
    // Faults of order come first, then those of the texts by entry and, within an entry, in the
    // order of Languages.
    std::vector<std::string> faults;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        // The look-up's binary search needs each key once, in order.
        if (!(entries[i - 1].key < entries[i].key)) {
            faults.push_back(
                fmt::format("'{}' comes after '{}' but does not sort after it", entries[i].key, entries[i - 1].key));
        }
    }
    for (const Entry& entry : entries) {
        for (const GameLanguage language : Languages) {
            const std::string_view text = entry.Resolve(language);
            const auto fault = [&](const std::string& what) {
                faults.push_back(fmt::format("'{}' in {}: {}", entry.key, NameOf(language), what));
            };
            if (text.empty()) {
                fault("no text");
                // An empty text would differ from English in other ways as well; one fault is
                // enough.
                continue;
            }
            // English is the measure for each language, itself included, where the comparison
            // finds nothing.
            if (Placeholders(text) != Placeholders(entry.english)) {
                fault(fmt::format("placeholders {} where English has {}", Listed(Placeholders(text)),
                                  Listed(Placeholders(entry.english))));
            }
            try {
                // The filled text is thrown away; only the exception matters. Six arguments cover
                // the placeholders {0} to {5}, so a higher index is reported as a fault.
                FormatText(text, {0, 1, 2, 3, 4, 5});
            } catch (const std::invalid_argument& error) {
                fault(fmt::format("cannot be filled in: {}", error.what()));
            }
            const auto breaks = std::ranges::count(text, '\n'), englishBreaks = std::ranges::count(entry.english, '\n');
            if (breaks != englishBreaks)
                fault(fmt::format("{} line breaks where English has {}", breaks, englishBreaks));
            for (const char32_t character : DecodeUtf8(text)) {
                // The text's atlas holds the basic plane only.
                if (character > 0xFFFF || (IsControlCharacter(character) && character != '\n')) {
                    fault(fmt::format("{} cannot be drawn", Character(character)));
                }
            }
        }
    }
    return faults;
}

/// The characters of `required` that the font cannot show, each with every key and language whose text holds it; a
/// character that no text holds (the game needs it for itself) is named alone.
std::vector<std::string> GlyphFaults(std::span<const Entry> entries, std::u32string_view required, const Font& font) {
    // Goes from the missing glyph to the texts, so a character used in three translations gives
    // three lines.
    std::vector<std::string> faults;
    for (const char32_t missing : font.MissingGlyphs(required)) {
        // If the count has not grown after the search, no text holds the character.
        const std::size_t before = faults.size();
        for (const Entry& entry : entries) {
            for (const GameLanguage language : Languages) {
                if (DecodeUtf8(entry.Resolve(language)).find(missing) == std::u32string::npos) continue;
                faults.push_back(
                    fmt::format("'{}' in {}: no glyph for {}", entry.key, NameOf(language), Character(missing)));
            }
        }
        if (faults.size() == before)
            faults.push_back(fmt::format("no glyph for {}, which no text holds", Character(missing)));
    }
    return faults;
}

using LocalizationCatalogTest = EngineTest;

TEST_F(LocalizationCatalogTest, EveryTextIsTranslatedAlikeAndHasItsGlyphs) {
    const std::span<const Entry> entries = GameLocalizationCatalog::AllEntries();
    // Compares addresses: the look-up must lead back to this very entry, which a duplicate key or
    // a wrong order could prevent.
    for (const Entry& entry : entries) EXPECT_EQ(GameLocalizationCatalog::TryGet(entry.key), &entry) << entry.key;
    for (const std::string& fault : TextFaults(entries)) ADD_FAILURE() << fault;

    const FontPtr font = TextFontFallbackRuntime::GetMultilingualFont();
    // The glyph check below dereferences the font, so the test ends here without one.
    ASSERT_TRUE(font);
    for (const std::string& fault : GlyphFaults(entries, GameLocalization::RequiredCharacterSet(), *font)) {
        ADD_FAILURE() << fault;
    }
}

TEST_F(LocalizationCatalogTest, EachFaultNamesItsKeyLanguageAndCharacter) {
    // ሀ (Ethiopic) is in no face the game carries.
    const Entry entries[] = {
        {"b.fine", "好 {0}", "好 {0}", "Fine {0}", "Bem {0}", "Bien {0}", "Bien {0}", "Gut {x}", "良 {0}", "좋 {0}"},
        {"a.late", "迟", "遲", "Late\nnow", "", "Tarde\nya", "Tard\n", "Spät{0}", "遅\nい", "늦\t음"},
        {"c.glyph", "字", "字", "Glyph", "Glifo", "Glifo", "Glyphe", "Glyphe ሀ", "字", "글자 ሀ"},
    };
    // The table lists English third, after both Chinese texts, but faults follow the order of
    // Languages. "{x}" counts twice, as a different placeholder and as one that cannot be filled.
    // French and Japanese have their one line break in "a.late" and are not named. The Ethiopic
    // letter is no text fault, as it lies in the basic plane.
    const std::vector<std::string> expectedText{
        "'a.late' comes after 'b.fine' but does not sort after it",
        "'b.fine' in German: placeholders {x} where English has {0}",
        "'b.fine' in German: cannot be filled in: The placeholder 'x' is malformed or has no argument.",
        "'a.late' in SimplifiedChinese: 0 line breaks where English has 1",
        "'a.late' in TraditionalChinese: 0 line breaks where English has 1",
        "'a.late' in Portuguese: no text",
        "'a.late' in German: placeholders {0} where English has none",
        "'a.late' in German: 0 line breaks where English has 1",
        "'a.late' in Korean: 0 line breaks where English has 1",
        "'a.late' in Korean: U+0009 cannot be drawn",
    };
    EXPECT_EQ(TextFaults(entries), expectedText);

    const FontPtr font = TextFontFallbackRuntime::GetMultilingualFont();
    ASSERT_TRUE(font);
    // The snowman is in the required set below but in none of the three entries, so it is named
    // without a key.
    const std::vector<std::string> expectedGlyphs{
        "'c.glyph' in German: no glyph for U+1200 'ሀ'",
        "'c.glyph' in Korean: no glyph for U+1200 'ሀ'",
        "no glyph for U+2603 '☃', which no text holds",
    };
    EXPECT_EQ(GlyphFaults(entries, U"字Glyphሀ☃", *font), expectedGlyphs);
}

} // namespace
} // namespace Wexmoral::UI
