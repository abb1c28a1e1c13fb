#include "engine/base/json_parse.h"

#include <gtest/gtest.h>

namespace Wexmoral {
namespace {

/// Arrays nested `depth` deep round `inner`, or objects round 0.
std::string Nested(int depth, char open, std::string_view inner = "") {
    if (open == '[') return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
    std::string text;
    for (int level = 0; level < depth; ++level) text += R"({"k":)";
    return text + "0" + std::string(depth, '}');
}

// A value nested a few hundred levels deep, or a hundred thousand, is a few hundred kilobytes of brackets; reading
// it would recurse once a level.
TEST(JsonParseTest, RefusesNestingPastTheDeepestOnlyThere) {
    for (const char open : {'[', '{'}) {
        SCOPED_TRACE(open);
        const std::string deepest = Nested(DeepestJson, open);
        const nlohmann::json value = ParseJson(deepest);
        EXPECT_EQ(value.dump(), deepest);
        EXPECT_EQ(ParseJsonOrDiscarded(deepest), value);

        for (const int depth : {DeepestJson + 1, 100'000}) {
            const std::string deeper = Nested(depth, open);
            EXPECT_THROW(ParseJson(deeper), nlohmann::json::parse_error);
            EXPECT_TRUE(ParseJsonOrDiscarded(deeper).is_discarded());
        }
    }
    // Brackets within a text are no nesting.
    const std::string brackets(100'000, '[');
    EXPECT_EQ(ParseJson(Nested(DeepestJson, '[', '"' + brackets + '"')).dump().size(), 2 * DeepestJson + 100'002);
}

TEST(JsonParseTest, TextThatIsNoJsonIsRefusedAsBefore) {
    for (const std::string_view text : {"", "[1,", "{\"a\" 1}", "[1] 2", "\"\\ud800\"", "{\"a\": [1}"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ParseJson(text), nlohmann::json::parse_error);
        EXPECT_TRUE(ParseJsonOrDiscarded(text).is_discarded());
        EXPECT_TRUE(ParseJsonEntriesOrDiscarded(text).document.is_discarded());
    }
    // A number past any double is the library's own kind of error.
    EXPECT_THROW(ParseJson("[1e400]"), nlohmann::json::out_of_range);
    EXPECT_TRUE(ParseJsonOrDiscarded("[1e400]").is_discarded());
}

// The value is built by the game's own reader; it must be the one that the library's reader builds.
TEST(JsonParseTest, BuildsWhatTheLibrarysReaderBuilds) {
    constexpr std::string_view Texts[] = {
        R"({"a": [1, {"b": null}], "c": "]", "d": {}, "e": [], "f": [[], [{}]]})",
        R"({"key": 1, "other": 2, "key": [3], "key": "last"})",
        R"([0, -0, 1.5, -2e-3, 1E2, 9223372036854775807, -9223372036854775808, 18446744073709551615, 18446744073709551616])",
        R"(["\u00e9\ud83d\ude00", "\"\\\/\b\f\n\r\t", true, false, null])",
        R"("alone")",
        "7",
        " \n[ ]\t",
    };
    for (const std::string_view text : Texts) {
        SCOPED_TRACE(text);
        const nlohmann::json expected = nlohmann::json::parse(text);
        const nlohmann::json value = ParseJson(text);
        EXPECT_EQ(value, expected);
        EXPECT_EQ(value.dump(), expected.dump()) << "the same kinds of number";
        EXPECT_EQ(ParseJsonOrDiscarded(text).dump(), expected.dump());
        const JsonEntries entries = ParseJsonEntriesOrDiscarded(text);
        EXPECT_EQ(entries.document.dump(), expected.dump());
        EXPECT_TRUE(entries.tooDeep.empty());
    }
}

// The library's reader, given a callback, searches the open container at the end of every object: this text would
// take it over twenty minutes (a trillion steps), and a reader linear in its length a fraction of a second. Read
// quadratically, the test cannot end within its time-out, whatever else the machine is doing.
TEST(JsonParseTest, ALongListOfObjectsTakesTimeLinearInItsLength) {
    constexpr int Numbers = 2'000'000, Objects = 600'000;
    std::string text = "[";
    for (int index = 0; index < Numbers; ++index) text += "0,";
    for (int index = 0; index < Objects; ++index) text += "{},";
    text.back() = ']';

    EXPECT_EQ(ParseJson(text).size(), Numbers + Objects);
    EXPECT_EQ(ParseJsonOrDiscarded(text).size(), Numbers + Objects);
    EXPECT_EQ(ParseJsonEntriesOrDiscarded(R"({"list": )" + text + "}").document["list"].size(), Numbers + Objects);
}

// A player's preferences: each entry stands alone, and one nested too deep costs only itself.
TEST(JsonParseTest, EntriesNestedTooDeepAreLeftOutAndTheRestKept) {
    const std::string deep = Nested(DeepestJson, '[');
    const std::string text = R"({"before": 1, "deep": )" + deep + R"(, "kept": [[1]], "again": {"x": )" +
                             Nested(100'000, '{') + R"(}, "after": "]", "deep": 2, "last": )" + deep + "}";
    const JsonEntries entries = ParseJsonEntriesOrDiscarded(text);
    EXPECT_EQ(entries.document, nlohmann::json({{"before", 1}, {"kept", {{1}}}, {"after", "]"}, {"deep", 2}}));
    EXPECT_EQ(entries.tooDeep, (std::vector<std::string>{"deep", "again", "last"}));

    // Only an object's members are entries; the same text is refused whole by the other readers.
    EXPECT_TRUE(ParseJsonOrDiscarded(text).is_discarded());
    EXPECT_TRUE(ParseJsonEntriesOrDiscarded("[1, " + deep + "]").document.is_discarded());
    EXPECT_TRUE(ParseJsonEntriesOrDiscarded(R"({"deep": )" + deep + ", ]").document.is_discarded());
    // An entry may nest as deep as the whole file may.
    const std::string deepest = R"({"entry": )" + Nested(DeepestJson - 1, '[') + "}";
    EXPECT_EQ(ParseJsonEntriesOrDiscarded(deepest).document, ParseJson(deepest));
}

} // namespace
} // namespace Wexmoral
