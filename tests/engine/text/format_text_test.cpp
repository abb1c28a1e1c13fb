/*
 * Checks how placeholders and number patterns are filled in or refused, and how UTF-8 is decoded,
 * encoded and cut.
 */
#include "engine/text/format_text.h"

#include <gtest/gtest.h>

#include "engine/text/utf8.h"

namespace Wexmoral {
namespace {

TEST(FormatText, FillsPlaceholdersInAnyOrder) {
    // Doubled braces stand for literal ones, so the middle part is a brace, argument 0 and a
    // brace. The argument's own "{0}" is inserted as it is and not filled in again.
    EXPECT_EQ(FormatText("{1} {{{0}}} {1}", {"{0}", 7}), "7 {{0}} 7");
    EXPECT_EQ(FormatText("{0} {1} {2}", {0.1f, -3, 4294967295u}), "0.1 -3 4294967295");
}

TEST(FormatText, FollowsNumberPatterns) {
    const struct {
        std::string_view pattern;
        double number;
        std::string_view text;
    } cases[] = {
        {"{0:00}", 7, "07"},   {"{0:00}", 120, "120"},  {"{0:000}", -4, "-004"}, {"{0:0.#}", 2.46, "2.5"},
        {"{0:0.#}", 20, "20"}, {"{0:0.#}", 9.96, "10"}, {"{0:0.#}", -0.01, "0"}, {"{0:0.000}", 1.5, "1.500"},
        {"{0:0}", 2.5, "2"},   {"{0:0}", 3.5, "4"},
    };
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and -0.01 loses its sign when
    // it rounds to zero.
    for (const auto& [pattern, number, text] : cases) EXPECT_EQ(FormatText(pattern, {number}), text) << pattern;
}

TEST(FormatText, RefusesMalformedPatterns) {
    for (const char* pattern : {"{1}", "{0", "0}", "{}", "{x}", "{0:zz}"}) {
        EXPECT_THROW(FormatText(pattern, {1}), std::invalid_argument) << pattern;
    }
}

TEST(Utf8, RoundTripsAndNeverCutsInsideACharacter) {
    const std::string_view text = "aé語😀";
    EXPECT_EQ(DecodeUtf8(text), U"aé語😀");
    EXPECT_EQ(EncodeUtf8(U"aé語😀"), text);
    // The limit counts characters, not bytes: these 3 take up 6 bytes.
    EXPECT_EQ(Utf8Prefix(text, 3), "aé語");
    EXPECT_EQ(Utf8Prefix(text, 9), text);
}

TEST(Utf8, MalformedBytesSpareTheirNeighbours) {
    for (const std::string bad : {"\x80", "\xE8\xAA", "\xC0\xAF", "\xED\xA0\x80", "\xFF"}) {
        // The whole malformed run becomes a single replacement character, and the brackets on both
        // sides survive.
        EXPECT_EQ(DecodeUtf8("<" + bad + ">"), U"<\uFFFD>");
    }
}

} // namespace
} // namespace Wexmoral
