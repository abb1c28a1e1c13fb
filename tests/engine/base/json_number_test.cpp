/*
 * Pins down which JSON values WholeNumber turns into an integer and which it refuses. The short
 * form is run over a table for int and a 64-bit size, then over the edges of a signed 64-bit
 * integer and over floats that are no number; a refusal there is an empty optional. The form that
 * also takes a key and a range returns the number itself and refuses by throwing JsonNumberError,
 * whose text is compared whole.
 */
#include "engine/base/json_number.h"

#include <gtest/gtest.h>

namespace Wexmoral {
namespace {

// JSON has one kind of number: a whole one may come as 7, as 7.0 or as 7e0, and any may lie far outside an integer.
TEST(JsonNumberTest, TakesWholeNumbersThatFitAndNothingElse) {
    const struct {
        const char* text;
        std::optional<int> asInt;
        // Near 2 to the 64th doubles lie 2048 apart, so 1.8446744073709550e19 is read as
        // 18446744073709549568, the greatest double that still fits.
        std::optional<std::uint64_t> asSize;
    } cases[] = {
        {"7", 7, 7},
        {"7.0", 7, 7},
        {"7e0", 7, 7},
        {"-0.0", 0, 0},
        {"-1", -1, std::nullopt},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", std::nullopt, 2147483648},
        {"-2147483648", -2147483648, std::nullopt},
        {"-2147483649", std::nullopt, std::nullopt},
        {"18446744073709551615", std::nullopt, 18446744073709551615u},
        {"18446744073709551616", std::nullopt, std::nullopt}, // read as a float, just past the greatest
        {"1.8446744073709550e19", std::nullopt, 18446744073709549568u},
        {"2.4e29", std::nullopt, std::nullopt},
        {"1e30", std::nullopt, std::nullopt},
        {"-1e30", std::nullopt, std::nullopt},
        {"2.5", std::nullopt, std::nullopt},
        {"\"7\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
        {"[7]", std::nullopt, std::nullopt},
    };
    for (const auto& [text, asInt, asSize] : cases) {
        SCOPED_TRACE(text);
        const auto value = nlohmann::json::parse(text);
        EXPECT_EQ(WholeNumber<int>(value), asInt);
        EXPECT_EQ(WholeNumber<std::uint64_t>(value), asSize);
    }
    // 2 to the 63rd is the first float past the greatest 64-bit integer, and its negative is the least.
    EXPECT_EQ(WholeNumber<std::int64_t>(nlohmann::json::parse("9223372036854775807")), INT64_MAX);
    EXPECT_EQ(WholeNumber<std::int64_t>(nlohmann::json::parse("-9.223372036854775808e18")), INT64_MIN);
    EXPECT_FALSE(WholeNumber<std::int64_t>(nlohmann::json::parse("9.223372036854775808e18")));
    // Without a point or exponent the library keeps this as an unsigned integer, so it tests the
    // integer bound where the line above tests the float one.
    EXPECT_FALSE(WholeNumber<std::int64_t>(nlohmann::json::parse("9223372036854775808")));
    // JSON text cannot spell these two, so the values are built directly.
    EXPECT_FALSE(WholeNumber<int>(nlohmann::json(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_FALSE(WholeNumber<int>(nlohmann::json(std::numeric_limits<double>::infinity())));
}

TEST(JsonNumberTest, ARefusalNamesTheKeyTheRangeAndTheValue) {
    EXPECT_EQ(WholeNumber<int>(nlohmann::json(3), "binding", 0, 9), 3);
    // 10 is the first whole number past the range. The byte ff is not valid UTF-8, which the
    // library's strict dump would throw on; the message must show the replacement character
    // instead.
    for (const auto& [value, message] :
         {std::pair{nlohmann::json(1e30), R"("binding" must be a whole number from 0 to 9, not 1e+30)"},
          {nlohmann::json(10), R"("binding" must be a whole number from 0 to 9, not 10)"},
          {nlohmann::json("\xff"), "\"binding\" must be a whole number from 0 to 9, not \"\xef\xbf\xbd\""}}) {
        try {
            WholeNumber<int>(value, "binding", 0, 9);
            // Reached only when nothing was thrown; without it an accepted value would pass
            // unnoticed.
            ADD_FAILURE() << message;
        } catch (const JsonNumberError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

} // namespace
} // namespace Wexmoral
