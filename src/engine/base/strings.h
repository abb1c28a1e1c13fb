/*
 * Trims and compares short ASCII texts on views, without allocating. What Trim returns points into
 * its argument and must not outlive that text.
 */
#pragma once

#include <algorithm>
#include <string_view>

namespace Wexmoral {

constexpr std::string_view Whitespace = " \t\n\v\f\r";

constexpr bool IsBlank(std::string_view text) {
    return text.find_first_not_of(Whitespace) == std::string_view::npos;
}

constexpr std::string_view Trim(std::string_view text) {
    // Without this test a blank text would give npos as first, and substr would throw.
    if (IsBlank(text)) return {};
    const std::size_t first = text.find_first_not_of(Whitespace);
    return text.substr(first, text.find_last_not_of(Whitespace) - first + 1);
}

// Case is ignored for ASCII letters only: these compare names, not prose.
constexpr char ToLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return ToLower(x) == ToLower(y); });
}

constexpr bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    // An empty part matches at once, even in an empty text; a part longer than the text never
    // enters the loop.
    for (; text.size() >= part.size(); text.remove_prefix(1)) {
        if (EqualsIgnoreCase(text.substr(0, part.size()), part)) return true;
    }
    return false;
}

} // namespace Wexmoral
