#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Wexmoral {

/// How deeply the JSON that the game reads may nest its arrays and objects. The deepest of its own files, the music
/// suite, nests 9 and a map 8; copying, comparing or walking a parsed value recurses once a level, so a value nested
/// far deeper could take the whole stack. A few hundred bytes of brackets are enough for that.
constexpr int DeepestJson = 64;

/// Parses JSON that comes from outside: a file, a preference, a server's reply. Throws nlohmann::json::parse_error
/// for text that is no JSON or that nests deeper than `DeepestJson`. Every reader of JSON parses through these, in
/// time linear in the text's length.
nlohmann::json ParseJson(std::string_view text);
/// As `ParseJson`, but a discarded value (`is_discarded()`) in place of the throw.
nlohmann::json ParseJsonOrDiscarded(std::string_view text);

/// An object whose members stand each for itself, as the player's preferences do.
struct JsonEntries {
    nlohmann::json document;          ///< discarded for text that is no JSON, or that nests too deep outside an object
    std::vector<std::string> tooDeep; ///< the keys of the members left out, in the text's order
};
/// As `ParseJsonOrDiscarded`, except that in an object, a member that nests deeper than `DeepestJson` costs itself
/// and not the whole: it is skipped unread and left out.
JsonEntries ParseJsonEntriesOrDiscarded(std::string_view text);

} // namespace Wexmoral
