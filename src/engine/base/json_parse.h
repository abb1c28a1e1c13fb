#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace Wexmoral {

/// How deeply the JSON that the game reads may nest its arrays and objects. The deepest of its own files, the music
/// suite, nests 9 and a map 8; copying, comparing or walking a parsed value recurses once a level, so a value nested
/// far deeper could take the whole stack. A few hundred bytes of brackets are enough for that.
constexpr int DeepestJson = 64;

/// Parses JSON that comes from outside: a file, a preference, a server's reply. Throws nlohmann::json::parse_error
/// for text that is no JSON or that nests deeper than `DeepestJson`. Every reader of JSON parses through these two.
nlohmann::json ParseJson(std::string_view text);
/// As `ParseJson`, but a discarded value (`is_discarded()`) in place of the throw.
nlohmann::json ParseJsonOrDiscarded(std::string_view text);

} // namespace Wexmoral
