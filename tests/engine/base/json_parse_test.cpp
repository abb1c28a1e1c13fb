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
    for (const std::string_view text : {"", "[1,", "{\"a\" 1}", "[1] 2", "\"\\ud800\""}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ParseJson(text), nlohmann::json::parse_error);
        EXPECT_TRUE(ParseJsonOrDiscarded(text).is_discarded());
    }
    EXPECT_EQ(ParseJson(R"({"a": [1, {"b": null}], "c": "]"})"),
              nlohmann::json({{"a", {1, {{"b", nullptr}}}}, {"c", "]"}}));
}

} // namespace
} // namespace Wexmoral
